#include "media/stock/video_decoder.h"

#include <algorithm>
#include <cstring>

#include "media/class_ids.h"
#include "media/stock/ffmpeg_tags.h"

namespace media {

using namespace com;

namespace {
constexpr int kMaxDimension = 8192;
std::uint32_t yv12Size(int w, int h) { return std::uint32_t(w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2)); }
}  // namespace

VideoDecoder::VideoDecoder(const CLSID& clsid)
    : TransformFilter(clsid),
      mjpegOnly_(clsid == CLSID_MjpegDec),
      handoff_([this](const codec::Picture& p) { return deliverPicture(p); }) {}

VideoDecoder::~VideoDecoder() {
  handoff_.stop();
  InputDisconnected();
}

HRESULT VideoDecoder::Pause() {
  std::lock_guard lock(stateLock());
  bool wasStopped = state_ == State_Stopped;
  HRESULT h = TransformFilter::Pause();
  if (SUCCEEDED(h) && wasStopped) {
    const HRESULT started = handoff_.start(ComPtr<IUnknown>(unknown()));
    if (FAILED(started)) return started;
  }
  return h;
}

HRESULT VideoDecoder::Stop() {
  std::lock_guard lock(stateLock());
  HRESULT h = TransformFilter::Stop();  // decommits first: a delivery waiting for a buffer gives up
  handoff_.stop();
  return h;
}

HRESULT VideoDecoder::CheckInputType(const MediaType& in) {
  if (in.majortype != MEDIATYPE_Video) return S_FALSE;
  codec::VideoCodec id = videoCodecOf(in);
  if (id == codec::VideoCodec::None || (mjpegOnly_ && id != codec::VideoCodec::Mjpeg)) return S_FALSE;
  auto v = in.videoInfo();
  if (!v) return S_FALSE;
  int w = std::abs(v->bmi.width), h = std::abs(v->bmi.height);
  if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) return S_FALSE;
  return S_OK;
}

MediaType VideoDecoder::outputTypeFor(int position, int width, int height) const {
  MediaType mt;
  mt.majortype = MEDIATYPE_Video;
  VideoInfo v;
  auto in = inputType().videoInfo();
  v.avgTimePerFrame = in ? in->avgTimePerFrame : 0;
  v.bmi.width = width;
  if (position == 0) {
    mt.subtype = MEDIASUBTYPE_YV12;
    v.bmi.height = height;
    v.bmi.bitCount = 12;
    v.bmi.compression = makeFourcc("YV12");
  } else {
    mt.subtype = MEDIASUBTYPE_RGB32;
    v.bmi.height = height;  // bottom-up, as RGB is by default
    v.bmi.bitCount = 32;
    v.bmi.compression = BI_RGB;
  }
  v.bmi.sizeImage = imageSize(v.bmi);
  mt.sampleSize = v.bmi.sizeImage;
  mt.setVideoInfo(v);
  return mt;
}

HRESULT VideoDecoder::GetOutputType(int position, MediaType* out) {
  if (position < 0 || position > 1) return S_FALSE;
  auto in = inputType().videoInfo();
  if (!in) return S_FALSE;
  // JPEG pictures are often 4:2:2 or 4:4:4 in full range: RGB keeps them whole, so offer it first.
  if (videoCodecOf(inputType()) == codec::VideoCodec::Mjpeg) position = 1 - position;
  *out = outputTypeFor(position, std::abs(in->bmi.width), std::abs(in->bmi.height));
  return S_OK;
}

HRESULT VideoDecoder::CheckTransform(const MediaType&, const MediaType& out) {
  if (out.majortype != MEDIATYPE_Video) return S_FALSE;
  if (out.subtype != MEDIASUBTYPE_YV12 && out.subtype != MEDIASUBTYPE_RGB32) return S_FALSE;
  auto v = out.videoInfo();
  if (!v || v->bmi.width <= 0 || v->bmi.height == 0) return S_FALSE;
  return S_OK;
}

HRESULT VideoDecoder::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) {
  auto v = outputType().videoInfo();
  if (!v) return E_UNEXPECTED;
  // Room for twice the announced height: a stream announced as fields may carry whole frames.
  BitmapInfoHeader room = v->bmi;
  room.height = std::abs(room.height) * 2;
  ALLOCATOR_PROPERTIES want;
  want.cBuffers = std::max<LONG>(props->cBuffers, 4);
  want.cbBuffer = LONG(std::max(imageSize(room), v->bmi.sizeImage));
  ALLOCATOR_PROPERTIES actual;
  return allocator->SetProperties(&want, &actual);
}

HRESULT VideoDecoder::InputConnected() { return openCodec(); }

HRESULT VideoDecoder::openCodec() {
  InputDisconnected();
  auto v = inputType().videoInfo();
  if (!v) return E_UNEXPECTED;
  codec::VideoDecoderSettings settings;
  settings.codec = videoCodecOf(inputType());
  settings.width = std::uint32_t(std::abs(v->bmi.width));
  settings.height = std::uint32_t(std::abs(v->bmi.height));
  settings.codecTag = v->bmi.compression;
  settings.extra = v->extra.empty() ? nullptr : v->extra.data();
  settings.extraSize = v->extra.size();
  settings.ticksPerSecond = kUnitsPerSecond;
  if (!decoder_.open(settings)) return VFW_E_UNSUPPORTED_STREAM;
  frameTime_ = v->avgTimePerFrame;
  return S_OK;
}

void VideoDecoder::InputDisconnected() { decoder_.close(); }

HRESULT VideoDecoder::Transform(IMediaSample* in) {
  if (!decoder_.isOpen()) return E_UNEXPECTED;
  BYTE* data = nullptr;
  in->GetPointer(&data);
  LONG length = in->GetActualDataLength();
  if (length <= 0) return S_OK;
  REFERENCE_TIME start = 0, end = 0;
  const std::int64_t time = SUCCEEDED(in->GetTime(&start, &end)) ? start : codec::kNoTime;
  HRESULT h = S_OK;
  // A damaged picture is skipped, the stream goes on.
  (void)decoder_.decode(data, std::size_t(length), time, in->IsSyncPoint() == S_OK, [&](const codec::Picture& p) {
    h = onPicture(p);
    return h == S_OK;
  });
  return h;
}

HRESULT VideoDecoder::onPicture(const codec::Picture& p) {
  // Large pictures are copied on the handoff's thread; for small ones the switch costs more
  // than the copy, so they go out here, after anything still waiting there.
  if (std::int64_t(p.width) * p.height >= 1280 * 720) return handoff_.push(p);
  HRESULT h = handoff_.waitIdle();
  return h == S_OK ? deliverPicture(p) : h;
}

HRESULT VideoDecoder::deliverPicture(const codec::Picture& f) {
  ComPtr<IMediaSample> out;
  HRESULT h = getDeliveryBuffer(out.put());
  if (FAILED(h)) return h;
  bool rgb = outputType().subtype == MEDIASUBTYPE_RGB32;
  int w = int(f.width), h2 = int(f.height);
  auto current = outputType().videoInfo();
  if (current && (std::abs(current->bmi.width) != w || std::abs(current->bmi.height) != h2)) {
    MediaType changed = outputTypeFor(rgb ? 1 : 0, w, h2);
    out->SetMediaType(&changed);
    output().SetMediaType(changed);
  }
  std::uint32_t need = rgb ? std::uint32_t(w) * std::uint32_t(h2) * 4 : yv12Size(w, h2);
  if (need > std::uint32_t(out->GetSize())) return S_OK;  // larger than any buffer: dropped
  BYTE* dst = nullptr;
  out->GetPointer(&dst);
  const int cw = (w + 1) / 2, ch = (h2 + 1) / 2;
  bool converted;
  if (rgb) {  // bottom-up: start at the last row and walk back
    std::uint8_t* const planes[3] = {dst + std::size_t(w) * 4 * std::size_t(h2 - 1), nullptr, nullptr};
    const int strides[3] = {-w * 4, 0, 0};
    converted = converter_.convert(f, codec::PixelTarget::Bgrx, planes, strides);
  } else {  // YV12: Y, then V, then U
    std::uint8_t* const planes[3] = {dst, dst + w * h2 + cw * ch, dst + w * h2};
    const int strides[3] = {w, cw, cw};
    converted = converter_.convert(f, codec::PixelTarget::I420, planes, strides);
  }
  if (!converted) return S_OK;
  out->SetActualDataLength(LONG(need));
  REFERENCE_TIME start = f.bestEffortTime;
  if (start != codec::kNoTime) {
    REFERENCE_TIME end = start + (frameTime_ > 0 ? frameTime_ : 1);
    out->SetTime(&start, &end);
    out->SetPreroll(start < 0);
  }
  out->SetSyncPoint(TRUE);
  return deliver(out.get());
}

HRESULT VideoDecoder::Drain() {
  if (!decoder_.isOpen()) return S_OK;
  HRESULT h = S_OK;
  (void)decoder_.drain([&](const codec::Picture& p) {  // what counts is each picture's delivery
    h = onPicture(p);
    return h == S_OK;
  });
  HRESULT out = handoff_.waitIdle();  // every picture is out before the end of stream follows
  return h == S_OK ? out : h;
}

void VideoDecoder::Discard() {
  handoff_.discard();
  decoder_.flush();
}

}  // namespace media
