#include "video_encoder.h"

#include <cstring>

#include <deque>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace devsim {

struct VideoEncoder::State {
  AVCodecContext* ctx = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  std::int64_t index = 0;
  std::deque<CodedPicture> ready;
  ~State() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
  }
};

VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::isH263Size(int width, int height) {
  for (const auto& [w, h] : {std::pair{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}})
    if (width == w && height == h) return true;
  return false;
}

bool VideoEncoder::codesBPictures(const std::string& codec) {
  return codec == "MPG1" || codec == "MPG2" || codec == "DX50" || codec == "MP4S";
}

std::unique_ptr<VideoEncoder> VideoEncoder::open(const std::string& codec, int width, int height, int fps,
                                                 int bitrateKbps, int frameType, std::string& error) {
  if (frameType == 3 && !codesBPictures(codec)) {
    error = codec + " is sent without 'B' pictures here";
    return nullptr;
  }
  const AVCodec* c = nullptr;
  AVPixelFormat format = AV_PIX_FMT_YUV420P;
  if (codec == "H264") {
    c = avcodec_find_encoder_by_name("libx264");
  } else if (codec == "MJPG") {
    c = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    format = AV_PIX_FMT_YUVJ420P;
  } else if (codec == "DX50" || codec == "MP4S") {
    c = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  } else if (codec == "MPG1") {
    c = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
  } else if (codec == "MPG2") {
    c = avcodec_find_encoder(AV_CODEC_ID_MPEG2VIDEO);
  } else if (codec == "H263") {
    if (!isH263Size(width, height)) {
      error = "H263 takes only the sizes 128x96, 176x144, 352x288, 704x576 and 1408x1152, not " +
              std::to_string(width) + "x" + std::to_string(height);
      return nullptr;
    }
    c = avcodec_find_encoder(AV_CODEC_ID_H263);
  }
  if (c == nullptr) {
    error = "no encoder for " + codec;
    return nullptr;
  }
  std::unique_ptr<VideoEncoder> e(new VideoEncoder());
  e->s_ = std::make_unique<State>();
  AVCodecContext* ctx = avcodec_alloc_context3(c);
  e->s_->ctx = ctx;
  ctx->width = width;
  ctx->height = height;
  ctx->pix_fmt = format;
  ctx->time_base = AVRational{1, fps};
  ctx->framerate = AVRational{fps, 1};
  ctx->bit_rate = static_cast<std::int64_t>(bitrateKbps) * 1000;
  ctx->gop_size = frameType == 1 ? 1 : fps;
  ctx->max_b_frames = frameType == 3 ? 2 : 0;
  ctx->thread_count = 1;
  if (codec == "DX50") ctx->codec_tag = MKTAG('D', 'X', '5', '0');
  if (codec == "MP4S") ctx->codec_tag = MKTAG('M', 'P', '4', 'S');
  // MPEG-1/2 have codes for a few frame rates only: the nearest one goes in its sequence header,
  // the real rate travels in every frame header.
  if (codec == "MPG1" || codec == "MPG2") ctx->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  if (codec == "MJPG") {
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * 6;
  }
  if (codec == "H264") {
    av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
    av_opt_set(ctx->priv_data, "tune", "zerolatency", 0);
    av_opt_set(ctx->priv_data, "profile", "baseline", 0);
  }
  if (avcodec_open2(ctx, c, nullptr) < 0) {
    error = "cannot open the " + codec + " encoder";
    return nullptr;
  }
  e->s_->frame = av_frame_alloc();
  e->s_->packet = av_packet_alloc();
  e->s_->frame->format = format;
  e->s_->frame->width = width;
  e->s_->frame->height = height;
  if (av_frame_get_buffer(e->s_->frame, 0) < 0) {
    error = "no picture buffer";
    return nullptr;
  }
  return e;
}

void VideoEncoder::tintChroma(int rgb, std::uint8_t& cb, std::uint8_t& cr) {
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  auto clamp = [](double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
  cb = clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
  cr = clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
}

void VideoEncoder::paint(std::int64_t index) {
  AVFrame* f = s_->frame;
  av_frame_make_writable(f);
  const int w = f->width, h = f->height;
  // Diagonal bands that move one step a picture, and a bright block that walks across.
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = f->data[0] + static_cast<std::ptrdiff_t>(y) * f->linesize[0];
    for (int x = 0; x < w; ++x) row[x] = static_cast<std::uint8_t>((x + y + index * 4) & 0xFF);
  }
  const int bx = static_cast<int>((index * 8) % (w > 32 ? w - 32 : 1));
  for (int y = h / 3; y < h / 3 + 32 && y < h; ++y) {
    for (int x = bx; x < bx + 32 && x < w; ++x) f->data[0][y * f->linesize[0] + x] = 235;
  }
  std::uint8_t tint[3] = {0, 0, 0};
  if (tint_ >= 0) tintChroma(tint_, tint[1], tint[2]);
  for (int p = 1; p < 3; ++p) {
    if (tint_ >= 0) {
      for (int y = 0; y < h / 2; ++y)
        std::memset(f->data[p] + static_cast<std::ptrdiff_t>(y) * f->linesize[p], tint[p], w / 2);
      continue;
    }
    for (int y = 0; y < h / 2; ++y) {
      std::uint8_t* row = f->data[p] + static_cast<std::ptrdiff_t>(y) * f->linesize[p];
      for (int x = 0; x < w / 2; ++x) {
        row[x] = static_cast<std::uint8_t>(p == 1 ? 128 + ((x + index) & 31) : 128 + (y & 31));
      }
    }
  }
  f->pts = index;
}

// One more test picture into the encoder; whatever packets it gives join the ready queue.
bool VideoEncoder::feed(std::string& error) {
  paint(s_->index++);
  if (avcodec_send_frame(s_->ctx, s_->frame) < 0) {
    error = "encoder refused a picture";
    return false;
  }
  const bool mpeg12 = s_->ctx->codec_id == AV_CODEC_ID_MPEG1VIDEO || s_->ctx->codec_id == AV_CODEC_ID_MPEG2VIDEO;
  while (true) {
    const int r = avcodec_receive_packet(s_->ctx, s_->packet);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) {
      error = "encoder failed";
      return false;
    }
    CodedPicture pic;
    pic.data.assign(s_->packet->data, s_->packet->data + s_->packet->size);
    pic.key = (s_->packet->flags & AV_PKT_FLAG_KEY) != 0;
    // The encoder's statistics name the picture type (byte 4).
    std::size_t statsSize = 0;
    const std::uint8_t* stats = av_packet_get_side_data(s_->packet, AV_PKT_DATA_QUALITY_STATS, &statsSize);
    pic.bidirectional = stats && statsSize > 4 && stats[4] == AV_PICTURE_TYPE_B;
    pic.sequenceHeader = mpeg12 && pic.data.size() >= 4 && pic.data[0] == 0 && pic.data[1] == 0 && pic.data[2] == 1 &&
                         pic.data[3] == 0xB3;
    s_->ready.push_back(std::move(pic));
    av_packet_unref(s_->packet);
  }
}

bool VideoEncoder::encode(CodedPicture& out, std::string& error) {
  // Zero-latency settings give one packet per picture; MPEG-1/2 hold one picture back and 'B'
  // pictures a few more, so the first call feeds pictures until a packet comes.
  for (int fed = 0; s_->ready.empty() && fed < 8; ++fed)
    if (!feed(error)) return false;
  if (s_->ready.empty()) {
    error = "encoder gave no picture";
    return false;
  }
  out = std::move(s_->ready.front());
  s_->ready.pop_front();
  return true;
}

}  // namespace devsim
