#include "media/source_filter.h"

namespace media {

using namespace com;

HRESULT SourceStream::Active() {
  HRESULT h = BaseOutputPin::Active();
  if (FAILED(h)) return h;
  thread_.start(ComPtr<IUnknown>(filter_->unknown()), [this] { threadBody(); });
  return S_OK;
}

HRESULT SourceStream::Inactive() {
  thread_.requestStop();
  HRESULT h = BaseOutputPin::Inactive();  // wakes a thread waiting for a buffer
  thread_.waitStopped(5000);
  return h;
}

void SourceStream::threadBody() {
  if (FAILED(OnThreadCreate())) {
    OnThreadDestroy();
    return;
  }
  OnThreadStartPlay();
  while (!thread_.stopRequested()) {
    ComPtr<IMediaSample> sample;
    if (FAILED(GetDeliveryBuffer(sample.put()))) break;  // decommitted: stopping
    HRESULT h = FillBuffer(sample.get());
    if (h == S_OK) {
      h = Deliver(sample.get());
      if (h != S_OK) {
        // Stopping and flushing end the stream quietly; a filter that failed ends the playback.
        if (FAILED(h) && !thread_.stopRequested() && h != VFW_E_WRONG_STATE && h != VFW_E_NOT_COMMITTED)
          filter_->notifyEvent(EC_ERRORABORT, h, 0);
        break;
      }
    } else if (h == S_FALSE) {
      DeliverEndOfStream();
      break;
    } else {
      if (!thread_.stopRequested()) {
        filter_->notifyEvent(EC_ERRORABORT, h, 0);
        DeliverEndOfStream();
      }
      break;
    }
  }
  OnThreadDestroy();
}

}  // namespace media
