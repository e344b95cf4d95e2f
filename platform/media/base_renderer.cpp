#include "media/base_renderer.h"

#include <chrono>

#include "media/graph_interfaces.h"

namespace media {

using namespace com;

RendererInputPin::RendererInputPin(BaseRenderer* r) : BaseInputPin(r, u"Input"), owner_(r) {}
HRESULT RendererInputPin::CheckMediaType(const MediaType& mt) { return owner_->CheckMediaType(mt); }
HRESULT RendererInputPin::SetMediaType(const MediaType& mt) {
  HRESULT h = owner_->SetMediaType(mt);
  return FAILED(h) ? h : BaseInputPin::SetMediaType(mt);
}
HRESULT RendererInputPin::GetMediaType(int position, MediaType* mt) { return owner_->GetMediaType(position, mt); }
HRESULT RendererInputPin::Receive(IMediaSample* sample) {
  HRESULT h = BaseInputPin::Receive(sample);
  if (h != S_OK) return h;
  return owner_->receive(sample);
}
HRESULT RendererInputPin::EndOfStream() { return owner_->endOfStream(); }
HRESULT RendererInputPin::BeginFlush() {
  const HRESULT h = BaseInputPin::BeginFlush();
  owner_->beginFlush();  // a waiting sample lets go whatever the pin said
  return h;
}
HRESULT RendererInputPin::EndFlush() {
  owner_->endFlush();
  return BaseInputPin::EndFlush();
}
HRESULT RendererInputPin::CompleteConnect(IPin*) {
  owner_->OnConnected();
  return S_OK;
}
void RendererInputPin::BreakConnect() {
  owner_->OnDisconnected();
  BaseInputPin::BreakConnect();
}

BaseRenderer::BaseRenderer(const CLSID& clsid) : BaseFilter(clsid), input_(this) {}

void BaseRenderer::wakeAll() {
  std::lock_guard lock(mutex_);  // a waiter between its check and its wait cannot miss this
  wake_.notify_all();
}

HRESULT BaseRenderer::Stop() {
  {
    std::lock_guard lock(mutex_);
    haveSample_ = eos_ = completeSent_ = haveEnd_ = false;
  }
  HRESULT h = BaseFilter::Stop();
  wakeAll();
  OnStopStreaming();
  return h;
}

HRESULT BaseRenderer::Pause() {
  HRESULT h = BaseFilter::Pause();
  wakeAll();
  return h;
}

HRESULT BaseRenderer::Run(REFERENCE_TIME start) {
  HRESULT h = BaseFilter::Run(start);
  bool sendComplete = false;
  {
    std::lock_guard lock(mutex_);
    if (eos_ && !completeSent_) sendComplete = completeSent_ = true;
    wake_.notify_all();
  }
  if (sendComplete) {
    OnEndOfStream();
    (void)notifyEvent(EC_COMPLETE, S_OK, 0);  // a renderer outside a graph has no one to tell
  }
  return h;
}

HRESULT BaseRenderer::GetState(DWORD timeoutMs, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  std::unique_lock lock(mutex_);
  *state = state_;
  if (state_ != State_Paused || !input_.isConnected()) return S_OK;
  bool ready = wake_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return haveSample_ || eos_ || state_ != State_Paused; });
  *state = state_;
  return ready ? S_OK : VFW_S_STATE_INTERMEDIATE;
}

bool BaseRenderer::waitUntilStreamTime(std::unique_lock<std::mutex>& lock, REFERENCE_TIME t) {
  for (;;) {
    if (flushing_ || state_ == State_Stopped) return false;
    if (state_ == State_Paused) {
      wake_.wait(lock);
      continue;
    }
    ComPtr<IReferenceClock> clk = clock();
    if (!clk) return true;
    REFERENCE_TIME now = 0;
    clk->GetTime(&now);
    REFERENCE_TIME due = startTime() + REFERENCE_TIME(double(t) / input_.segmentRate());
    if (now >= due) return true;
    wake_.wait_for(lock, std::chrono::microseconds(std::min<REFERENCE_TIME>((due - now) / 10, 20'000)));
  }
}

bool BaseRenderer::waitUntilDue(std::unique_lock<std::mutex>& lock, IMediaSample* sample) {
  REFERENCE_TIME start = 0, end = 0;
  if (FAILED(sample->GetTime(&start, &end))) {
    // Without times: at once, but still not while paused.
    while (state_ == State_Paused && !flushing_) wake_.wait(lock);
    return !flushing_ && state_ != State_Stopped;
  }
  return waitUntilStreamTime(lock, start);
}

HRESULT BaseRenderer::receive(IMediaSample* sample) {
  std::unique_lock lock(mutex_);
  if (eos_) return S_FALSE;
  // Decoded only on the way to a seek target: never shown, never waited for, and it does not
  // complete a pause, so a seek while paused shows the target picture itself.
  if (sample->IsPreroll() == S_OK) return S_OK;
  REFERENCE_TIME start = 0, end = 0;
  if (SUCCEEDED(sample->GetTime(&start, &end))) lastEnd_ = end, haveEnd_ = true;
  if (state_ == State_Paused && !haveSample_) {
    // The picture shown while paused: render it at once, then hold until running.
    lock.unlock();
    {
      std::lock_guard render(renderMutex_);
      DoRenderSample(sample);
      ++rendered_;
    }
    lock.lock();
    haveSample_ = true;  // the pause is complete once the picture is up
    wake_.notify_all();
    while (state_ == State_Paused && !flushing_) wake_.wait(lock);
    return flushing_ || state_ == State_Stopped ? S_FALSE : S_OK;
  }
  haveSample_ = true;
  wake_.notify_all();
  if (!waitUntilDue(lock, sample)) return S_FALSE;
  lock.unlock();
  std::lock_guard render(renderMutex_);
  HRESULT h = DoRenderSample(sample);
  ++rendered_;
  return FAILED(h) ? h : S_OK;
}

HRESULT BaseRenderer::endOfStream() {
  bool send = false;
  {
    std::unique_lock lock(mutex_);
    if (state_ == State_Stopped || flushing_) return S_OK;
    haveSample_ = true;  // a pause waiting for a picture is complete: none will come
    wake_.notify_all();
    // The stream ends when its last sample has had its time, not when it was handed over.
    if (state_ == State_Running && haveEnd_ && !waitUntilStreamTime(lock, lastEnd_)) return S_OK;
    eos_ = true;
    wake_.notify_all();
    if (state_ == State_Running && !completeSent_) send = completeSent_ = true;
  }
  if (send) {
    OnEndOfStream();
    (void)notifyEvent(EC_COMPLETE, S_OK, 0);  // a renderer outside a graph has no one to tell
  }
  return S_OK;
}

void BaseRenderer::beginFlush() {
  std::lock_guard lock(mutex_);
  flushing_ = true;
  wake_.notify_all();
}

void BaseRenderer::endFlush() {
  std::lock_guard lock(mutex_);
  flushing_ = false;
  haveSample_ = eos_ = completeSent_ = haveEnd_ = false;
}

}  // namespace media
