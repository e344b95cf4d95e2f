#include "codec/testing/video_samples.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include "codec/libav_ids.h"

namespace codec::testing {

namespace {

void keepPacket(AVPacket* p, std::vector<Bytes>* out, std::string* types) {
  out->emplace_back(p->data, p->data + p->size);
  if (types) {
    // The encoder's statistics name the picture type (byte 4).
    size_t size = 0;
    const uint8_t* stats = av_packet_get_side_data(p, AV_PKT_DATA_QUALITY_STATS, &size);
    const bool b = stats && size > 4 && stats[4] == AV_PICTURE_TYPE_B;
    *types += (p->flags & AV_PKT_FLAG_KEY) ? 'I' : b ? 'B' : 'P';
  }
  av_packet_unref(p);
}

}  // namespace

std::vector<Bytes> encodeVideo(VideoCodec codec, int w, int h, int count, bool bFrames, std::string* types) {
  std::vector<Bytes> out;
  const AVCodecID id = libavIdOf(codec);
  const AVCodec* enc = avcodec_find_encoder(id);
  if (!enc) return out;
  AVCodecContext* c = avcodec_alloc_context3(enc);
  c->width = w, c->height = h, c->time_base = {1, 25};
  c->pix_fmt = id == AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  c->max_b_frames = bFrames ? 2 : 0;
  c->gop_size = 10;
  if (avcodec_open2(c, enc, nullptr) != 0) {
    avcodec_free_context(&c);
    return out;
  }
  AVFrame* f = av_frame_alloc();
  f->width = w, f->height = h, f->format = c->pix_fmt;
  av_frame_get_buffer(f, 0);
  AVPacket* p = av_packet_alloc();
  for (int i = 0; i < count; ++i) {
    av_frame_make_writable(f);
    for (int y = 0; y < h; ++y) std::memset(f->data[0] + y * f->linesize[0], (y * 4 + i) & 0xFF, size_t(w));
    for (int y = 0; y < h / 2; ++y)
      for (int x = 0; x < w / 2; ++x) {
        f->data[1][y * f->linesize[1] + x] = uint8_t(64 + x * 4);
        f->data[2][y * f->linesize[2] + x] = uint8_t(200 - y * 4);
      }
    f->pts = i;
    avcodec_send_frame(c, f);
    while (avcodec_receive_packet(c, p) == 0) keepPacket(p, &out, types);
  }
  avcodec_send_frame(c, nullptr);  // encoders with look-ahead hold frames back
  while (avcodec_receive_packet(c, p) == 0) keepPacket(p, &out, types);
  av_packet_free(&p);
  av_frame_free(&f);
  avcodec_free_context(&c);
  return out;
}

std::vector<Bytes> referenceBgrx(VideoCodec codec, const std::vector<Bytes>& units, int w, int h) {
  std::vector<Bytes> reference;
  const AVCodec* dec = avcodec_find_decoder(libavIdOf(codec));
  if (!dec) return reference;
  AVCodecContext* c = avcodec_alloc_context3(dec);
  if (avcodec_open2(c, dec, nullptr) != 0) {
    avcodec_free_context(&c);
    return reference;
  }
  AVPacket* p = av_packet_alloc();
  AVFrame* f = av_frame_alloc();
  SwsContext* sws = nullptr;
  auto take = [&] {
    while (avcodec_receive_frame(c, f) == 0) {
      sws = sws_getCachedContext(sws, w, h, AVPixelFormat(f->format), w, h, AV_PIX_FMT_BGR0,
                                 SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
      Bytes rgb(size_t(w) * size_t(h) * 4);
      uint8_t* dst[4] = {rgb.data(), nullptr, nullptr, nullptr};
      int stride[4] = {w * 4, 0, 0, 0};
      sws_scale(sws, f->data, f->linesize, 0, h, dst, stride);
      reference.push_back(std::move(rgb));
    }
  };
  for (const auto& u : units) {
    av_new_packet(p, int(u.size()));
    std::memcpy(p->data, u.data(), u.size());
    avcodec_send_packet(c, p);
    av_packet_unref(p);
    take();
  }
  avcodec_send_packet(c, nullptr);
  take();
  sws_freeContext(sws);
  av_frame_free(&f);
  av_packet_free(&p);
  avcodec_free_context(&c);
  return reference;
}

std::vector<Bytes> h264AccessUnits(const Bytes& file) {
  std::vector<Bytes> units;
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  AVCodecParserContext* parser = av_parser_init(AV_CODEC_ID_H264);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  if (!parser || !ctx) {
    av_parser_close(parser);
    avcodec_free_context(&ctx);
    return units;
  }
  const uint8_t* p = file.data();
  int left = int(file.size());
  for (;;) {
    uint8_t* out = nullptr;
    int outSize = 0;
    const int used = av_parser_parse2(parser, ctx, &out, &outSize, left > 0 ? p : nullptr, left, 0, 0, 0);
    p += used, left -= used;
    if (outSize > 0) units.emplace_back(out, out + outSize);
    if (left <= 0 && outSize == 0) break;
  }
  av_parser_close(parser);
  avcodec_free_context(&ctx);
  return units;
}

}  // namespace codec::testing
