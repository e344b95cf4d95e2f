#include "codec/h264_kit.h"

#include <cstring>
#include <deque>
#include <new>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

struct Hi264Decoder {
  AVCodecContext* ctx = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* sws = nullptr;
  uint32_t createdWidth = 0;
  uint32_t createdHeight = 0;
  std::deque<AVPacket*> queue;  // access units not yet taken by the decoder
  bool drainSent = false;
  uint32_t nextField = HI264_FIRST_FIELD;
  std::vector<uint8_t> planes;  // packed copy when the frame's rows are padded or converted

  ~Hi264Decoder() {
    for (AVPacket* p : queue) av_packet_free(&p);
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
  }
};

namespace {

bool open(Hi264Decoder& d, const Hi264DecAttr& attr) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  if (!codec) return false;
  d.ctx = avcodec_alloc_context3(codec);
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  if (!d.ctx || !d.packet || !d.frame) return false;
  d.ctx->width = static_cast<int>(attr.widthInMb * 16);
  d.ctx->height = static_cast<int>(attr.heightInMb * 16);
  d.ctx->thread_count = 1;  // one decoder per camera; pictures come out as their data goes in
  d.createdWidth = attr.widthInMb * 16;
  d.createdHeight = attr.heightInMb * 16;
  return avcodec_open2(d.ctx, codec, nullptr) == 0;
}

// Copies (or converts) the frame into packed 4:2:0 planes unless it already is.
bool fillPlanes(Hi264Decoder& d, Hi264Picture& pic) {
  const AVFrame* f = d.frame;
  const int w = f->width;
  const int h = f->height;
  const int cw = w / 2;
  const int ch = (h + 1) / 2;
  const bool yuv420 = f->format == AV_PIX_FMT_YUV420P || f->format == AV_PIX_FMT_YUVJ420P;
  if (yuv420 && f->linesize[0] == w && f->linesize[1] == cw && f->linesize[2] == cw) {
    pic.y = f->data[0];
    pic.u = f->data[1];
    pic.v = f->data[2];
    return true;
  }
  d.planes.resize(static_cast<size_t>(w) * h + 2 * static_cast<size_t>(cw) * ch);
  uint8_t* dst[3] = {d.planes.data(), d.planes.data() + static_cast<size_t>(w) * h,
                     d.planes.data() + static_cast<size_t>(w) * h + static_cast<size_t>(cw) * ch};
  const int dstStride[3] = {w, cw, cw};
  if (yuv420) {
    for (int p = 0; p < 3; ++p) {
      const int rows = p == 0 ? h : ch;
      const int bytes = p == 0 ? w : cw;
      for (int r = 0; r < rows; ++r) std::memcpy(dst[p] + r * dstStride[p], f->data[p] + r * f->linesize[p], bytes);
    }
  } else {
    d.sws = sws_getCachedContext(d.sws, w, h, static_cast<AVPixelFormat>(f->format), w, h, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.sws) return false;
    sws_scale(d.sws, f->data, f->linesize, 0, h, dst, dstStride);
  }
  pic.y = dst[0];
  pic.u = dst[1];
  pic.v = dst[2];
  return true;
}

// Pictures of half the created height are the fields the device sends one by one.
uint32_t fieldIndicatorOf(Hi264Decoder& d, uint32_t height) {
  const bool sameWidth = (d.frame->width + 15) / 16 * 16 == static_cast<int>(d.createdWidth);
  const bool field = sameWidth && height * 2 <= d.createdHeight && (height * 2 + 15) / 16 * 16 >= d.createdHeight;
  if (!field) return HI264_FRAME;
  if (d.frame->key_frame) d.nextField = HI264_FIRST_FIELD;
  const uint32_t indicator = d.nextField;
  d.nextField = indicator == HI264_FIRST_FIELD ? HI264_LAST_FIELD : HI264_FIRST_FIELD;
  return indicator;
}

int32_t takePicture(Hi264Decoder& d, Hi264Picture& pic) {
  av_frame_unref(d.frame);
  const int rc = avcodec_receive_frame(d.ctx, d.frame);
  if (rc < 0) return rc == AVERROR_EOF ? HI264_NO_PICTURE : HI264_NEED_MORE;
  if (!fillPlanes(d, pic)) return HI264_NEED_MORE;
  pic.width = static_cast<uint32_t>(d.frame->width);
  pic.height = static_cast<uint32_t>(d.frame->height);
  pic.yStride = pic.width;
  pic.uvStride = pic.width / 2;
  pic.keyFrame = d.frame->key_frame ? 1 : 0;
  pic.fieldIndicator = fieldIndicatorOf(d, pic.height);
  return HI264_PICTURE;
}

// Hands the queued access units to the decoder until it wants its pictures taken first.
void sendQueued(Hi264Decoder& d) {
  while (!d.queue.empty()) {
    AVPacket* p = d.queue.front();
    if (avcodec_send_packet(d.ctx, p) == AVERROR(EAGAIN)) return;
    d.queue.pop_front();  // broken data is dropped, as the hardware decoder skips it
    av_packet_free(&p);
  }
}

}  // namespace

extern "C" Hi264DecHandle Hi264DecCreate(const Hi264DecAttr* attr) {
  if (!attr || attr->pictureFormat != 0 || attr->widthInMb == 0 || attr->heightInMb == 0 || attr->widthInMb > 256 ||
      attr->heightInMb > 256)
    return nullptr;
  auto* d = new (std::nothrow) Hi264Decoder;
  if (!d) return nullptr;
  if (!open(*d, *attr)) {
    delete d;
    return nullptr;
  }
  return d;
}

extern "C" int32_t Hi264DecFrame(Hi264DecHandle d, const uint8_t* data, uint32_t length, uint32_t, uint32_t,
                                 Hi264Picture* picture, uint32_t endOfStream) {
  if (!d || !picture) return HI264_ERR_ARGUMENT;
  *picture = Hi264Picture{};
  if (data && length > 0 && length <= INT32_MAX) {
    if (d->drainSent) {  // a new stream after the end of the last one
      avcodec_flush_buffers(d->ctx);
      d->drainSent = false;
    }
    AVPacket* p = av_packet_alloc();
    if (!p || av_new_packet(p, static_cast<int>(length)) < 0) {
      av_packet_free(&p);
      return HI264_NEED_MORE;
    }
    std::memcpy(p->data, data, length);
    d->queue.push_back(p);
  }
  sendQueued(*d);
  if (endOfStream && d->queue.empty() && !d->drainSent) {
    avcodec_send_packet(d->ctx, nullptr);
    d->drainSent = true;
  }
  const int32_t rc = takePicture(*d, *picture);
  if (rc == HI264_PICTURE) return rc;
  if (!d->queue.empty()) return HI264_ASK_AGAIN;
  return d->drainSent ? HI264_NO_PICTURE : HI264_NEED_MORE;
}

extern "C" void Hi264DecDestroy(Hi264DecHandle d) { delete d; }
