#include "netsource/filter/video_pin.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "debug/udp_debug_printf.h"
#include "netsource/filter/filter_body.h"
#include "netsource/filter/video_media_types.h"

namespace zpt {

using namespace media;

VideoPin::VideoPin(CFilterBody* filter) : SourceStream(filter, u"Preview"), body_(filter) {}

HRESULT VideoPin::GetMediaType(int position, MediaType* mt) {
  const FilterSettings s = body_->settingsCopy();
  if (s.internalCodec) return decodedVideoType(position, s.width, s.height, mt) ? com::S_OK : com::S_FALSE;
  if (position != 0) return com::S_FALSE;
  compressedVideoType(s.videoFourcc, s.width, s.height, mt);
  return com::S_OK;
}

HRESULT VideoPin::CheckMediaType(const MediaType& mt) {
  const FilterSettings s = body_->settingsCopy();
  return acceptsVideoType(mt, s.internalCodec, s.videoFourcc, s.width, s.height) ? com::S_OK : com::S_FALSE;
}

HRESULT VideoPin::applyType(const MediaType& mt) {
  if (!body_->settingsCopy().internalCodec) return com::S_OK;
  pipeline::VideoOutputFormat f;
  if (!outputFormatOf(mt, &f)) return com::E_INVALIDARG;
  body_->setOutputFormat(f);
  return com::S_OK;
}

HRESULT VideoPin::SetMediaType(const MediaType& mt) {
  HRESULT h = applyType(mt);
  if (com::FAILED(h)) return h;
  MediaType fixed = mt;
  if (body_->settingsCopy().internalCodec) {
    // Room for the largest picture of this size in any format.
    if (auto v = fixed.videoInfo()) {
      v->bmi.sizeImage = std::uint32_t(std::abs(v->bmi.width)) * std::uint32_t(std::abs(v->bmi.height)) * 4;
      fixed.sampleSize = v->bmi.sizeImage;
      if (fixed.formattype == FORMAT_VideoInfo2) fixed.setVideoInfo2(*v);
      else fixed.setVideoInfo(*v);
    }
  }
  return SourceStream::SetMediaType(fixed);
}

HRESULT VideoPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) {
  auto v = mediaType().videoInfo();
  ALLOCATOR_PROPERTIES want = *props;
  want.cBuffers = 1;
  want.cbBuffer = std::max<LONG>(LONG(v ? v->bmi.sizeImage : kCompressedImageSize), LONG(mediaType().sampleSize));
  if (want.cbAlign < 1) want.cbAlign = 1;
  ALLOCATOR_PROPERTIES actual;
  HRESULT h = allocator->SetProperties(&want, &actual);
  if (com::FAILED(h)) return h;
  return actual.cbBuffer < want.cbBuffer ? com::E_FAIL : com::S_OK;
}

HRESULT VideoPin::OnThreadCreate() {
  windowCount_ = 0;
  windowStart_ = Clock::now();
  first_ = true;
  body_->clearPreviousFrameNumber();
  return com::S_OK;
}

void VideoPin::checkFpsReport() {
  const auto now = Clock::now();
  if (now - windowStart_ > std::chrono::milliseconds(1000)) {
    (void)body_->notifyEvent(EC_ZPT_FPS_CHANGED, windowCount_, 0);  // outside a graph no one is told
    windowCount_ = 0;
    windowStart_ = now;
  }
}

bool VideoPin::sleepUnlessStopped(std::int64_t ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < until) {
    if (stopRequested()) return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(5)));
  }
  return true;
}

HRESULT VideoPin::FillBuffer(IMediaSample* sample) {
  MediaType* changed = nullptr;
  if (sample->GetMediaType(&changed) == com::S_OK && changed) {
    applyType(*changed);
    DeleteMediaType(changed);
  }
  std::shared_ptr<pipeline::VideoSource> source;
  while (!(source = body_->videoSource())) {
    checkFpsReport();
    if (!sleepUnlessStopped(30)) return com::S_FALSE;
  }
  pipeline::VideoItem item;
  while (!source->next(&item)) {
    checkFpsReport();
    if (!sleepUnlessStopped(2)) return com::S_FALSE;
  }
  const PacingTable table = body_->pacing();
  const int wait = table[std::size_t(std::min(source->depth(), 20))];
  if (first_) {
    first_ = false;
    lastFrameNumber_ = item.frameNumber;
    lastDelivery_ = Clock::now();
  }
  const bool h264 = item.format && item.format->codec == netlib::fourcc("H264");
  const long step = h264 ? long(item.frameStep) : long(item.frameNumber) - long(lastFrameNumber_);
  if (step > 1)
    UdpDebugPrintf("[%s, %d] CFilterBody::FillBuffer => nLostFrames %ld", body_->debugHost().c_str(),
                   body_->debugPort(), step);

  BYTE* dst = nullptr;
  (void)sample->GetPointer(&dst);  // a sample without memory leaves dst null: nothing is copied
  const LONG room = sample->GetSize();
  const LONG length = std::min<LONG>(LONG(item.length), room);
  if (dst && length > 0) std::memcpy(dst, item.data, std::size_t(length));
  // length fits the sample (cut to its size above); the flags cannot fail.
  (void)sample->SetActualDataLength(length);
  (void)sample->SetSyncPoint(item.pictureType == 'I' || item.pictureType == 'H' ? com::TRUE : com::FALSE);
  (void)sample->SetTime(nullptr, nullptr);

  ++windowCount_;
  delivered_.fetch_add(1);
  checkFpsReport();
  const auto sleepMs = std::int64_t(wait) * pacedStep(step) -
                       std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastDelivery_).count();
  lastFrameNumber_ = item.frameNumber;
  source->giveBack(item, 0);
  if (sleepMs > 0 && !sleepUnlessStopped(sleepMs)) return com::S_FALSE;
  lastDelivery_ = Clock::now();
  return com::S_OK;
}

}  // namespace zpt
