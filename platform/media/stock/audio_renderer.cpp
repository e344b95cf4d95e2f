#include "media/stock/audio_renderer.h"

#include <cmath>

#include "media/system_clock.h"

namespace media {

using namespace com;

AudioRenderer::AudioRenderer(const CLSID& clsid) : BaseRenderer(clsid), output_(createAudioOutput()) {}

HRESULT AudioRenderer::queryExtra(REFIID iid, void** out) {
  if (iid == IBasicAudio::iid) *out = static_cast<IBasicAudio*>(this);
  else if (iid == IReferenceClock::iid) *out = static_cast<IReferenceClock*>(this);
  else return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT AudioRenderer::CheckMediaType(const MediaType& mt) {
  if (mt.majortype != MEDIATYPE_Audio || mt.subtype != MEDIASUBTYPE_PCM) return S_FALSE;
  auto w = mt.waveFormat();
  if (!w || w->formatTag != WAVE_FORMAT_PCM) return S_FALSE;
  if (w->channels < 1 || w->channels > 8 || w->samplesPerSec < 1000 || w->samplesPerSec > 192000) return S_FALSE;
  if (w->bitsPerSample != 8 && w->bitsPerSample != 16) return S_FALSE;
  return S_OK;
}

HRESULT AudioRenderer::SetMediaType(const MediaType& mt) {
  auto w = mt.waveFormat();
  if (!w) return VFW_E_TYPE_NOT_ACCEPTED;
  std::lock_guard lock(mutex_);
  if (open_) output_->close();
  rate_ = int(w->samplesPerSec), channels_ = w->channels, bits_ = w->bitsPerSample;
  openAt_ = rate_;
  open_ = output_->open(rate_, channels_, bits_);
  if (open_) output_->setVolume(volume_);
  return S_OK;
}

void AudioRenderer::followSegmentRate() {
  // A segment played slower or faster plays its sound at that speed too (its pitch moves with it),
  // so the sound keeps pace with the pictures instead of running dry or piling up.
  const double segment = input().segmentRate();
  const int want = int(std::lround(double(rate_) * segment));
  std::lock_guard lock(mutex_);
  if (want == openAt_ || want < 1000 || want > 384000 || rate_ == 0) return;
  if (open_) output_->close();
  openAt_ = want;
  open_ = output_->open(want, channels_, bits_);
  if (open_) output_->setVolume(volume_);
}

HRESULT AudioRenderer::DoRenderSample(IMediaSample* sample) {
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  LONG n = sample->GetActualDataLength();
  followSegmentRate();
  if (n > 0) written_ += std::uint64_t(n);
  // Not under the lock: writing may wait for the device, and stopping flushes it meanwhile.
  if (open_ && n > 0) output_->write(data, std::size_t(n));
  return S_OK;
}

std::uint64_t AudioRenderer::writtenMs() const {
  std::lock_guard lock(mutex_);
  const std::uint64_t perSecond = std::uint64_t(rate_) * std::uint64_t(channels_) * std::uint64_t(bits_ / 8);
  return perSecond ? written_.load() * 1000 / perSecond : 0;
}

void AudioRenderer::OnStopStreaming() {
  if (open_) output_->flush();
}

void AudioRenderer::OnEndOfStream() {
  if (open_) output_->waitPlayed(5000);  // the owner hears the end before it stops the graph
}

void AudioRenderer::OnDisconnected() {
  std::lock_guard lock(mutex_);
  if (open_) output_->close();
  open_ = false;
}

HRESULT AudioRenderer::put_Volume(long volume) {
  if (volume < -10000 || volume > 0) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  volume_ = volume;
  if (open_) output_->setVolume(volume);
  return S_OK;
}
HRESULT AudioRenderer::get_Volume(long* volume) {
  if (!volume) return E_POINTER;
  std::lock_guard lock(mutex_);
  *volume = volume_;
  return S_OK;
}
HRESULT AudioRenderer::put_Balance(long balance) {
  if (balance < -10000 || balance > 10000) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  balance_ = balance;
  return S_OK;
}
HRESULT AudioRenderer::get_Balance(long* balance) {
  if (!balance) return E_POINTER;
  std::lock_guard lock(mutex_);
  *balance = balance_;
  return S_OK;
}

HRESULT AudioRenderer::GetTime(REFERENCE_TIME* time) {
  if (!time) return E_POINTER;
  *time = monotonicNow();
  return S_OK;
}

}  // namespace media
