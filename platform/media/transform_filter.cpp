#include "media/transform_filter.h"

namespace media {

using namespace com;

TransformInputPin::TransformInputPin(TransformFilter* f) : BaseInputPin(f, u"XForm In"), owner_(f) {}
TransformOutputPin::TransformOutputPin(TransformFilter* f) : BaseOutputPin(f, u"XForm Out"), owner_(f) {}

HRESULT TransformInputPin::CheckMediaType(const MediaType& mt) {
  HRESULT h = owner_->CheckInputType(mt);
  if (h != S_OK) return h;
  if (owner_->output().isConnected()) return owner_->CheckTransform(mt, owner_->output().mediaType());
  return S_OK;
}

HRESULT TransformInputPin::SetMediaType(const MediaType& mt) { return BaseInputPin::SetMediaType(mt); }

HRESULT TransformInputPin::CompleteConnect(IPin*) { return owner_->InputConnected(); }

void TransformInputPin::BreakConnect() {
  owner_->InputDisconnected();
  BaseInputPin::BreakConnect();
}

HRESULT TransformInputPin::Receive(IMediaSample* sample) {
  std::lock_guard lock(owner_->streamLock_);
  HRESULT h = BaseInputPin::Receive(sample);
  if (h != S_OK) return h;
  if (!owner_->output().isConnected()) return S_OK;  // nothing downstream: drop
  return owner_->Transform(sample);
}

HRESULT TransformInputPin::EndOfStream() {
  std::lock_guard lock(owner_->streamLock_);
  if (owner_->state() == State_Stopped || flushing_) return S_OK;
  owner_->Drain();
  return owner_->output().isConnected() ? owner_->output().DeliverEndOfStream() : S_OK;
}

HRESULT TransformInputPin::BeginFlush() {
  (void)BaseInputPin::BeginFlush();  // only marks the pin
  // Downstream first, so a delivery blocked there returns and frees the streaming lock.
  HRESULT h = owner_->output().isConnected() ? owner_->output().DeliverBeginFlush() : S_OK;
  std::lock_guard lock(owner_->streamLock_);
  owner_->Discard();
  return h;
}

HRESULT TransformInputPin::EndFlush() {
  (void)BaseInputPin::EndFlush();  // only marks the pin
  return owner_->output().isConnected() ? owner_->output().DeliverEndFlush() : S_OK;
}

HRESULT TransformInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  (void)BaseInputPin::NewSegment(start, stop, rate);  // only keeps the values
  return owner_->output().isConnected() ? owner_->output().DeliverNewSegment(start, stop, rate) : S_OK;
}

HRESULT TransformOutputPin::CheckMediaType(const MediaType& mt) {
  if (!owner_->input().isConnected()) return VFW_E_NOT_CONNECTED;
  return owner_->CheckTransform(owner_->inputType(), mt);
}

HRESULT TransformOutputPin::GetMediaType(int position, MediaType* mt) {
  if (!owner_->input().isConnected()) return S_FALSE;
  return owner_->GetOutputType(position, mt);
}

HRESULT TransformOutputPin::SetMediaType(const MediaType& mt) { return BaseOutputPin::SetMediaType(mt); }

HRESULT TransformOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) {
  return owner_->DecideBufferSize(allocator, props);
}

HRESULT TransformOutputPin::Connect(IPin* receive, const MediaType* mt) {
  if (!owner_->input().isConnected()) return VFW_E_NOT_CONNECTED;
  return BaseOutputPin::Connect(receive, mt);
}

BasePin* TransformFilter::pin(int index) {
  if (index == 0) return &input_;
  if (index == 1) return &output_;
  return nullptr;
}

HRESULT TransformFilter::Stop() {
  std::lock_guard lock(stateLock());
  // Stopping the output first makes a delivery waiting for a buffer give up.
  HRESULT h = BaseFilter::Stop();
  std::lock_guard stream(streamLock_);
  Discard();
  return h;
}

}  // namespace media
