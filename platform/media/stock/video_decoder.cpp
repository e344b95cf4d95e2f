#include "media/stock/video_decoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "media/class_ids.h"
#include "media/stock/ffmpeg_tags.h"

namespace media {

using namespace com;

namespace {
bool supported(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_MJPEG: case AV_CODEC_ID_MPEG4: case AV_CODEC_ID_MPEG1VIDEO: case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_H263: case AV_CODEC_ID_H263P: case AV_CODEC_ID_H264:
      return true;
    default:
      return false;
  }
}
constexpr int kMaxDimension = 8192;
std::uint32_t yv12Size(int w, int h) { return std::uint32_t(w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2)); }
}  // namespace

VideoDecoder::VideoDecoder(const CLSID& clsid)
    : TransformFilter(clsid), mjpegOnly_(clsid == CLSID_MjpegDec),
      handoff_([this](const AVFrame* f) { return deliverFrame(f); }) {}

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
  AVCodecID id = videoCodecOf(in);
  if (!supported(id) || (mjpegOnly_ && id != AV_CODEC_ID_MJPEG)) return S_FALSE;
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
  if (videoCodecOf(inputType()) == AV_CODEC_ID_MJPEG) position = 1 - position;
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
  const AVCodec* dec = avcodec_find_decoder(videoCodecOf(inputType()));
  if (!dec) return VFW_E_UNSUPPORTED_STREAM;
  codec_ = avcodec_alloc_context3(dec);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!codec_ || !frame_ || !packet_) return E_OUTOFMEMORY;
  codec_->width = std::abs(v->bmi.width);
  codec_->height = std::abs(v->bmi.height);
  codec_->codec_tag = v->bmi.compression;
  codec_->thread_count = 1;  // pictures come out in order with no added delay
  codec_->pkt_timebase = AVRational{1, int(kUnitsPerSecond)};
  if (!v->extra.empty()) {
    codec_->extradata = static_cast<std::uint8_t*>(av_mallocz(v->extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(codec_->extradata, v->extra.data(), v->extra.size());
    codec_->extradata_size = int(v->extra.size());
  }
  if (avcodec_open2(codec_, dec, nullptr) < 0) {
    InputDisconnected();
    return VFW_E_UNSUPPORTED_STREAM;
  }
  frameTime_ = v->avgTimePerFrame;
  return S_OK;
}

void VideoDecoder::InputDisconnected() {
  if (codec_) avcodec_free_context(&codec_);
  if (frame_) av_frame_free(&frame_);
  if (packet_) av_packet_free(&packet_);
  if (sws_) {
    sws_freeContext(sws_);
    sws_ = nullptr;
  }
}

HRESULT VideoDecoder::Transform(IMediaSample* in) {
  if (!codec_) return E_UNEXPECTED;
  BYTE* data = nullptr;
  in->GetPointer(&data);
  LONG length = in->GetActualDataLength();
  if (length <= 0) return S_OK;
  // The decoder reads a little past the end; the sample's own buffer may not have that room.
  if (av_new_packet(packet_, length) < 0) return E_OUTOFMEMORY;
  std::memcpy(packet_->data, data, std::size_t(length));
  REFERENCE_TIME start = 0, end = 0;
  packet_->pts = SUCCEEDED(in->GetTime(&start, &end)) ? start : AV_NOPTS_VALUE;
  if (in->IsSyncPoint() == S_OK) packet_->flags |= AV_PKT_FLAG_KEY;
  int r = avcodec_send_packet(codec_, packet_);
  av_packet_unref(packet_);
  if (r < 0 && r != AVERROR(EAGAIN)) return S_OK;  // a damaged picture is skipped, the stream goes on
  return receiveFrames();
}

HRESULT VideoDecoder::receiveFrames() {
  for (;;) {
    int r = avcodec_receive_frame(codec_, frame_);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return S_OK;
    if (r < 0) return S_OK;
    // Large pictures are copied on the handoff's thread; for small ones the switch costs more
    // than the copy, so they go out here, after anything still waiting there.
    HRESULT h;
    if (std::int64_t(frame_->width) * frame_->height >= 1280 * 720) {
      h = handoff_.push(frame_);
    } else {
      h = handoff_.waitIdle();
      if (h == S_OK) h = deliverFrame(frame_);
    }
    av_frame_unref(frame_);
    if (h != S_OK) return h;
  }
}

HRESULT VideoDecoder::deliverFrame(const AVFrame* f) {
  ComPtr<IMediaSample> out;
  HRESULT h = getDeliveryBuffer(out.put());
  if (FAILED(h)) return h;
  bool rgb = outputType().subtype == MEDIASUBTYPE_RGB32;
  int w = f->width, h2 = f->height;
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
  int cw = (w + 1) / 2, ch = (h2 + 1) / 2;
  auto fmt = AVPixelFormat(f->format);
  // JPEG's full-range formats: the same layout, converted to video range on the way.
  bool fullRange = f->color_range == AVCOL_RANGE_JPEG;
  switch (fmt) {
    case AV_PIX_FMT_YUVJ420P: fmt = AV_PIX_FMT_YUV420P, fullRange = true; break;
    case AV_PIX_FMT_YUVJ422P: fmt = AV_PIX_FMT_YUV422P, fullRange = true; break;
    case AV_PIX_FMT_YUVJ444P: fmt = AV_PIX_FMT_YUV444P, fullRange = true; break;
    case AV_PIX_FMT_YUVJ440P: fmt = AV_PIX_FMT_YUV440P, fullRange = true; break;
    default: break;
  }
  if (!rgb && fmt == AV_PIX_FMT_YUV420P && !fullRange) {
    // YV12: Y, then V, then U.
    av_image_copy_plane(dst, w, f->data[0], f->linesize[0], w, h2);
    av_image_copy_plane(dst + w * h2, cw, f->data[2], f->linesize[2], cw, ch);
    av_image_copy_plane(dst + w * h2 + cw * ch, cw, f->data[1], f->linesize[1], cw, ch);
  } else {
    AVPixelFormat target = rgb ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
    sws_ = sws_getCachedContext(sws_, w, h2, fmt, w, h2, target, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return S_OK;
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    sws_setColorspaceDetails(sws_, coefficients, fullRange ? 1 : 0, coefficients, 0, 0, 1 << 16, 1 << 16);
    std::uint8_t* planes[4] = {};
    int strides[4] = {};
    if (rgb) {  // bottom-up: start at the last row and walk back
      planes[0] = dst + std::size_t(w) * 4 * std::size_t(h2 - 1);
      strides[0] = -w * 4;
    } else {
      planes[0] = dst;
      planes[1] = dst + w * h2 + cw * ch;  // U after V
      planes[2] = dst + w * h2;
      strides[0] = w;
      strides[1] = strides[2] = cw;
    }
    sws_scale(sws_, f->data, f->linesize, 0, h2, planes, strides);
  }
  out->SetActualDataLength(LONG(need));
  REFERENCE_TIME start = f->best_effort_timestamp;
  if (start != AV_NOPTS_VALUE) {
    REFERENCE_TIME end = start + (frameTime_ > 0 ? frameTime_ : 1);
    out->SetTime(&start, &end);
    out->SetPreroll(start < 0);
  }
  out->SetSyncPoint(TRUE);
  return deliver(out.get());
}

HRESULT VideoDecoder::Drain() {
  if (!codec_) return S_OK;
  avcodec_send_packet(codec_, nullptr);
  HRESULT h = receiveFrames();
  avcodec_flush_buffers(codec_);
  HRESULT out = handoff_.waitIdle();  // every picture is out before the end of stream follows
  return h == S_OK ? out : h;
}

void VideoDecoder::Discard() {
  handoff_.discard();
  if (codec_) avcodec_flush_buffers(codec_);
}

}  // namespace media
