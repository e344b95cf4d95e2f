// IZPTRecordControl: the recorder's path and flags, started and stopped by the host.
#include <cstring>
#include <string>

#include "netsource/filter/filter_body.h"

namespace zpt {

using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_POINTER;
using com::S_OK;

HRESULT CFilterBody::SetSaveIndex(BOOL on) {
  const bool save = on != 0;
  saveIndex_.store(save);
  recorder_->setSaveIndex(save);
  return S_OK;
}

HRESULT CFilterBody::GetSaveIndex(BOOL* on) {
  if (!on) return E_POINTER;
  *on = saveIndex_.load() ? com::TRUE : com::FALSE;
  return S_OK;
}

HRESULT CFilterBody::SetRecordMode(BOOL on) {
  recordMode_.store(on != 0);
  return S_OK;
}

HRESULT CFilterBody::GetRecordMode(BOOL* on) {
  if (!on) return E_POINTER;
  *on = recordMode_.load() ? com::TRUE : com::FALSE;
  return S_OK;
}

HRESULT CFilterBody::SetRecordingFile(const char* path) {
  if (!recorder_) return E_FAIL;
  if (!path || !*path) return E_INVALIDARG;
  const bool mode = recordMode_.exchange(false);
  const std::string p(path);
  recorder_->setPath(p);
  const auto dot = p.rfind('.');
  if (saveIndex_.load() && dot != std::string::npos) {
    std::string index = p.substr(0, std::min<std::size_t>(dot, 259)) + ".idx";
    recorder_->setIndexPath(index.c_str());
  }
  if (recorder_->running()) recorder_->waitForPathTaken(3000);
  recordMode_.store(mode);
  return S_OK;
}

HRESULT CFilterBody::GetRecordingFile(char* buffer, int size) {
  if (!recorder_ || !buffer || size <= 0) return E_INVALIDARG;
  recorder_->getPath(buffer, std::size_t(size));
  return S_OK;
}

HRESULT CFilterBody::SetRecordAudio(BOOL on) {
  if (!recorder_) return E_POINTER;
  {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    settings_.recordAudio = on != 0;
  }
  recorder_->setRecordAudio(on != 0);
  return S_OK;
}

HRESULT CFilterBody::GetRecordAudio(BOOL* on) {
  if (!on) return E_INVALIDARG;
  if (!recorder_) return E_POINTER;
  *on = recorder_->recordAudio() ? com::TRUE : com::FALSE;
  return S_OK;
}

HRESULT CFilterBody::StartRecording() {
  if (!recorder_) return E_INVALIDARG;
  if (recorder_->running()) return S_OK;
  const FilterSettings s = settingsCopy();
  attachRecordQueues(s);
  if (s.recordAudio) {
    recording::StreamDescription a;
    a.tag = netlib::fourcc("AUDI");
    a.fourcc = s.audioFourcc;
    a.channels = std::uint8_t(s.audioChannels);
    a.bits = std::uint8_t(s.audioBits);
    a.sampleRate = s.sampleRate;
    recorder_->setAudioFormat(a);
  }
  return recorder_->start() ? S_OK : E_FAIL;
}

void CFilterBody::attachRecordQueues(const FilterSettings& s) {
  std::lock_guard<std::mutex> lock(recordQueuesMutex_);
  if (!recordVideo_) recordVideo_ = std::make_shared<pipeline::RecordVideoQueue>(pool_);
  recordVideo_->reset();
  feeder_->attachVideoQueue(recordVideo_);
  feeder_->setEvents(s.dioEvent, s.motionEvent, std::uint32_t(s.postInputSeconds), std::uint32_t(s.postMotionSeconds));
  if (s.recordAudio) {
    if (!recordAudio_) recordAudio_ = std::make_shared<pipeline::RecordAudioQueue>();
    recordAudio_->reset();
    feeder_->attachAudioQueue(recordAudio_);
  } else {
    feeder_->attachAudioQueue(nullptr);
    recordAudio_.reset();
  }
}

HRESULT CFilterBody::StopRecording() {
  recordMode_.store(false);
  if (!recorder_) return E_FAIL;
  recorder_->stop();
  feeder_->resetQueues();
  return S_OK;
}

}  // namespace zpt
