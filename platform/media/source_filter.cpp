#include "media/source_filter.h"

namespace media {

using namespace com;

HRESULT SourceStream::Active() {
  HRESULT h = BaseOutputPin::Active();
  if (FAILED(h)) return h;
  // The thread holds the filter (and so this pin) while it runs.
  if (!thread_.Start(
          [this, keep = ComPtr<IUnknown>(filter_->unknown())](const win::StopToken& stop) { threadBody(stop); })) {
    (void)BaseOutputPin::Inactive();  // undoes the commit above; the failure to report is ours
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT SourceStream::Inactive() {
  thread_.RequestStop();
  HRESULT h = BaseOutputPin::Inactive();  // wakes a thread waiting for a buffer
  thread_.Stop(std::chrono::milliseconds(5000));
  return h;
}

void SourceStream::threadBody(const win::StopToken& stop) {
  if (FAILED(OnThreadCreate())) {
    OnThreadDestroy();
    return;
  }
  OnThreadStartPlay();
  while (!stop.StopRequested()) {
    ComPtr<IMediaSample> sample;
    if (FAILED(GetDeliveryBuffer(sample.put()))) break;  // decommitted: stopping
    HRESULT h = FillBuffer(sample.get());
    if (h == S_OK) {
      h = Deliver(sample.get());
      if (h != S_OK) {
        // Stopping and flushing end the stream quietly; a filter that failed ends the playback.
        if (FAILED(h) && !stop.StopRequested() && h != VFW_E_WRONG_STATE && h != VFW_E_NOT_COMMITTED)
          (void)filter_->notifyEvent(EC_ERRORABORT, h, 0);  // outside a graph no one is told
        break;
      }
    } else if (h == S_FALSE) {
      (void)DeliverEndOfStream();  // the stream ends here whatever the peer says
      break;
    } else {
      if (!stop.StopRequested()) {
        (void)filter_->notifyEvent(EC_ERRORABORT, h, 0);  // outside a graph no one is told
        (void)DeliverEndOfStream();
      }
      break;
    }
  }
  OnThreadDestroy();
}

}  // namespace media
