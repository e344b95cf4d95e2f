#include "codec/video_decoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include "libav_ids.h"

namespace codec {

namespace {

constexpr uint32_t kMaxDimension = 8192;

PixelLayout layoutOf(int format, bool& fullRange) {
  switch (AVPixelFormat(format)) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; [[fallthrough]];
    case AV_PIX_FMT_YUV420P: return PixelLayout::Yuv420;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; [[fallthrough]];
    case AV_PIX_FMT_YUV422P: return PixelLayout::Yuv422;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; [[fallthrough]];
    case AV_PIX_FMT_YUV444P: return PixelLayout::Yuv444;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; [[fallthrough]];
    case AV_PIX_FMT_YUV440P: return PixelLayout::Yuv440;
    default: return PixelLayout::Other;
  }
}

Picture describe(const AVFrame* f) {
  Picture p;
  for (int i = 0; i < 3; ++i) {
    p.plane[i] = f->data[i];
    p.stride[i] = f->linesize[i];
  }
  p.width = uint32_t(f->width);
  p.height = uint32_t(f->height);
  p.fullRange = f->color_range == AVCOL_RANGE_JPEG;
  p.layout = layoutOf(f->format, p.fullRange);
  p.key = f->key_frame != 0;
  p.time = f->pts == AV_NOPTS_VALUE ? kNoTime : f->pts;
  p.bestEffortTime = f->best_effort_timestamp == AV_NOPTS_VALUE ? kNoTime : f->best_effort_timestamp;
  p.pixelFormat = f->format;
  p.frame = f;
  return p;
}

}  // namespace

// ---- HeldPicture

HeldPicture::HeldPicture(const Picture& picture) : picture_(picture) {
  if (picture.frame) frame_ = av_frame_clone(static_cast<const AVFrame*>(picture.frame));
  picture_.frame = frame_;
}

HeldPicture::HeldPicture(HeldPicture&& other) noexcept : picture_(other.picture_), frame_(other.frame_) {
  other.frame_ = nullptr;
  other.picture_ = Picture{};
}

HeldPicture& HeldPicture::operator=(HeldPicture&& other) noexcept {
  if (this != &other) {
    release();
    picture_ = other.picture_;
    frame_ = other.frame_;
    other.frame_ = nullptr;
    other.picture_ = Picture{};
  }
  return *this;
}

HeldPicture::~HeldPicture() { release(); }

void HeldPicture::release() {
  if (frame_) {
    auto* f = static_cast<AVFrame*>(frame_);
    av_frame_free(&f);
  }
  frame_ = nullptr;
}

// ---- VideoDecoder

struct VideoDecoder::Impl {
  VideoCodec codec = VideoCodec::None;
  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  uint32_t lastWidth = 0, lastHeight = 0;

  ~Impl() { close(); }
  void close() {
    if (context) avcodec_free_context(&context);
    if (frame) av_frame_free(&frame);
    if (packet) av_packet_free(&packet);
    codec = VideoCodec::None;
  }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const VideoDecoderSettings& s) {
  Impl& d = *impl_;
  d.close();
  if (s.width == 0 || s.height == 0 || s.width > kMaxDimension || s.height > kMaxDimension) return false;
  const AVCodec* dec = avcodec_find_decoder(libavIdOf(s.codec));
  if (!dec) return false;
  d.context = avcodec_alloc_context3(dec);
  d.frame = av_frame_alloc();
  d.packet = av_packet_alloc();
  if (!d.context || !d.frame || !d.packet) {
    d.close();
    return false;
  }
  AVCodecContext* c = d.context;
  c->width = int(s.width);
  c->height = int(s.height);
  c->codec_tag = s.codecTag;
  c->thread_count = 1;  // pictures come out of the call that completed them, with no added delay
  c->err_recognition = 0;
  c->workaround_bugs = FF_BUG_AUTODETECT;
  if (s.lowDelay && holdsPicturesBack(s.codec)) c->flags |= AV_CODEC_FLAG_LOW_DELAY;
  if (s.ticksPerSecond > 0 && s.ticksPerSecond <= INT32_MAX) c->pkt_timebase = AVRational{1, int(s.ticksPerSecond)};
  if (s.extra && s.extraSize > 0 && s.extraSize < (1u << 24)) {
    c->extradata = static_cast<uint8_t*>(av_mallocz(s.extraSize + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!c->extradata) {
      d.close();
      return false;
    }
    std::memcpy(c->extradata, s.extra, s.extraSize);
    c->extradata_size = int(s.extraSize);
  }
  if (avcodec_open2(c, dec, nullptr) < 0) {
    d.close();
    return false;
  }
  d.codec = s.codec;
  d.lastWidth = s.width;
  d.lastHeight = s.height;
  return true;
}

void VideoDecoder::close() { impl_->close(); }
bool VideoDecoder::isOpen() const { return impl_->context != nullptr; }
VideoCodec VideoDecoder::codec() const { return impl_->codec; }

int VideoDecoder::receive(PictureSink sink) {
  Impl& d = *impl_;
  int pictures = 0;
  while (avcodec_receive_frame(d.context, d.frame) == 0) {
    Picture p = describe(d.frame);
    if (p.width == 0 || p.height == 0) {
      av_frame_unref(d.frame);
      continue;
    }
    p.sizeChanged = p.width != d.lastWidth || p.height != d.lastHeight;
    d.lastWidth = p.width;
    d.lastHeight = p.height;
    ++pictures;
    const bool more = sink(p);
    av_frame_unref(d.frame);
    if (!more) break;
  }
  return pictures;
}

int VideoDecoder::decode(const uint8_t* data, size_t length, int64_t time, bool key, PictureSink sink) {
  Impl& d = *impl_;
  if (!d.context || !data || length == 0 || length > INT32_MAX) return -1;
  // The decoder reads a little past the end: it gets a padded copy.
  if (av_new_packet(d.packet, int(length)) < 0) return -1;
  std::memcpy(d.packet->data, data, length);
  d.packet->pts = time == kNoTime ? AV_NOPTS_VALUE : time;
  if (key) d.packet->flags |= AV_PKT_FLAG_KEY;
  int pictures = 0;
  int sent = avcodec_send_packet(d.context, d.packet);
  if (sent == AVERROR(EAGAIN)) {  // pictures still wait: take them, then the data goes in
    pictures += receive(sink);
    sent = avcodec_send_packet(d.context, d.packet);
  }
  av_packet_unref(d.packet);
  if (sent < 0 && sent != AVERROR(EAGAIN)) return pictures > 0 ? pictures : -1;
  return pictures + receive(sink);
}

int VideoDecoder::drain(PictureSink sink) {
  Impl& d = *impl_;
  if (!d.context) return 0;
  avcodec_send_packet(d.context, nullptr);
  const int pictures = receive(sink);
  avcodec_flush_buffers(d.context);
  return pictures;
}

void VideoDecoder::flush() {
  if (impl_->context) avcodec_flush_buffers(impl_->context);
}

}  // namespace codec
