#include "netsource/filter/filter_body.h"

#include <new>

#include "com/memory.h"
#include "media/window_target.h"
#include "netsource/filter/account_defaults.h"
#include "netsource/filter/audio_pin.h"
#include "netsource/filter/video_pin.h"
#include "netsource/pipeline/compressed_frame_queue.h"
#include "netsource/pipeline/video_runable_queue.h"

namespace zpt {

CFilterBody::CFilterBody() : media::SourceFilter(CLSID_ZPTNetSource) {
  const AccountDefaults defaults = loadAccountDefaults();
  settings_.user = defaults.user;
  settings_.password = defaults.password;
  guest_.guestLogin = defaults.guestLogin;
  pool_ = std::make_shared<pipeline::FramePool>();
  events_ = std::make_shared<pipeline::GraphEventRelay>();
  // Outside a graph no one is told; the filter goes on.
  events_->attach([this](long code, long p1, long p2) { (void)notifyEvent(code, p1, p2); });
  feeder_ = std::make_shared<pipeline::RecordFeeder>();
  recorder_ = std::make_unique<pipeline::RecorderThread>(
      feeder_, [events = events_](long code, long p1, long p2) { events->post(code, p1, p2); });
  auto video = std::make_unique<VideoPin>(this);
  auto audio = std::make_unique<AudioPin>(this);
  video_ = video.get();
  audio_ = audio.get();
  streams_.push_back(std::move(video));
  streams_.push_back(std::move(audio));
}

CFilterBody::~CFilterBody() {
  // Threads that outlive this point hold the relay, not the filter.
  events_->detach();
  probe_.RequestStop();
  sessionThread_.RequestStop();
  recorder_.reset();
  std::lock_guard<std::mutex> lock(objectsMutex_);
  if (videoSource_) videoSource_->stop();
}

HRESULT CFilterBody::create(com::REFIID iid, void** out) {
  CFilterBody* body = new (std::nothrow) CFilterBody();
  if (!body) return com::E_OUTOFMEMORY;
  HRESULT h = body->QueryInterface(iid, out);
  body->Release();
  return h;
}

HRESULT CFilterBody::queryExtra(com::REFIID iid, void** out) {
  void* p = nullptr;
  if (iid == IZPTSourceConfig::iid) p = static_cast<IZPTSourceConfig*>(this);
  else if (iid == IZPTAudioConfig::iid) p = static_cast<IZPTAudioConfig*>(this);
  else if (iid == IZPTRecordControl::iid) p = static_cast<IZPTRecordControl*>(this);
  else if (iid == IZPTScreenControl::iid) p = static_cast<IZPTScreenControl*>(this);
  else if (iid == IZPTDeviceInfo::iid) p = static_cast<IZPTDeviceInfo*>(this);
  else if (iid == IZPTSerialNotify::iid) p = static_cast<IZPTSerialNotify*>(this);
  else if (iid == ISpecifyPropertyPages::iid) p = static_cast<ISpecifyPropertyPages*>(this);
  if (!p) return com::E_NOINTERFACE;
  AddRef();
  *out = p;
  return com::S_OK;
}

HRESULT CFilterBody::GetPages(CAUUID* pages) {
  if (!pages) return com::E_POINTER;
  pages->pElems = static_cast<com::GUID*>(com::CoTaskMemAlloc(sizeof(com::GUID)));
  if (!pages->pElems) return com::E_OUTOFMEMORY;
  pages->cElems = 1;
  pages->pElems[0] = CLSID_ZPTNetSourcePage;
  return com::S_OK;
}

std::shared_ptr<pipeline::VideoSource> CFilterBody::videoSource() {
  std::lock_guard<std::mutex> lock(objectsMutex_);
  return videoSource_;
}

std::shared_ptr<pipeline::AudioPinQueue> CFilterBody::audioQueue() {
  std::lock_guard<std::mutex> lock(objectsMutex_);
  return audioQueue_;
}

void CFilterBody::setOutputFormat(const pipeline::VideoOutputFormat& format) {
  std::lock_guard<std::mutex> lock(objectsMutex_);
  outputFormat_ = format;
  if (videoSource_) videoSource_->setOutputFormat(format);
}

FilterSettings CFilterBody::settingsCopy() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return settings_;
}

DeviceFacts CFilterBody::factsCopy() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return facts_;
}

PacingTable CFilterBody::pacing() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return pacingOverride_ ? *pacingOverride_ : facts_.pacing;
}

void CFilterBody::overridePacing(const PacingTable& table) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  pacingOverride_ = table;
}

std::string CFilterBody::debugHost() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return settings_.host;
}

int CFilterBody::debugPort() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return settings_.port;
}

bool CFilterBody::streaming() const {
  std::lock_guard<std::mutex> lock(sessionMutex_);
  return session_ && session_->state() == netlib::kStateStreaming;
}

int CFilterBody::sendControl(netlib::FourCC command, const std::uint8_t* payload, std::size_t length,
                             bool* hadSession) {
  std::lock_guard<std::mutex> lock(sessionMutex_);
  if (hadSession) *hadSession = session_ != nullptr;
  if (!session_ || session_->state() != netlib::kStateStreaming) return -1;
  return session_->sendControl(command, payload, length);
}

void CFilterBody::postStatus(long code) {
  WindowHandle window;
  {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    window = window_;
  }
  // A host window that is gone has no one left to tell.
  if (window) (void)media::postToWindow(window, WM_ZPT_SESSION_STATUS, std::uintptr_t(code), 0);
}

// Makes the video source the internal-decoding setting asks for; the caller holds objectsMutex_.
void CFilterBody::ensureVideoSource() {
  const bool decode = settingsCopy().internalCodec;
  const int kind = decode ? pipeline::VideoSource::kDecoder : pipeline::VideoSource::kCompressed;
  if (videoSource_ && videoSource_->kind() != kind) {
    videoSource_->stop();
    videoSource_.reset();
  }
  if (!videoSource_) {
    if (decode) videoSource_ = std::make_shared<pipeline::QLVVideoRunableQue>(pool_, events_);
    else videoSource_ = std::make_shared<pipeline::CompressedFrameQueue>(pool_.get());
  }
}

HRESULT CFilterBody::Pause() {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  const bool fromStopped = state() == media::State_Stopped;
  if (fromStopped) probe_.Stop(std::chrono::milliseconds(3000));
  // The filter leaves the stopped state first: the session thread ends as soon as it sees it.
  HRESULT h = media::SourceFilter::Pause();
  if (com::FAILED(h) || !fromStopped) return h;
  if (!sessionThread_.Running() && (video_->isConnected() || recordMode_.load())) {
    // The thread holds the filter while it runs.
    const bool started = sessionThread_.Start(
        [this, keep = com::ComPtr<com::IUnknown>(unknown())](const win::StopToken& stop) { sessionBody(stop.Flag()); });
    if (!started) return com::E_OUTOFMEMORY;
  }
  // Through StartRecording, so the recorder also gets the sound format and its queues.
  if (recordMode_.load() && !recorder_->running() && com::FAILED(StartRecording())) return com::E_FAIL;
  return h;
}

HRESULT CFilterBody::Run(media::REFERENCE_TIME start) { return media::SourceFilter::Run(start); }

HRESULT CFilterBody::Stop() {
  HRESULT h = media::SourceFilter::Stop();
  sessionThread_.Stop(std::chrono::milliseconds(3000));
  {
    std::lock_guard<std::mutex> lock(objectsMutex_);
    if (videoSource_) {
      videoSource_->stop();
      videoSource_->reset();
    }
    if (audioQueue_) audioQueue_->reset();
  }
  StopRecording();
  std::lock_guard<std::mutex> lock(recordQueuesMutex_);
  if (recordVideo_) recordVideo_->reset();
  if (recordAudio_) recordAudio_->reset();
  return h;
}

}  // namespace zpt
