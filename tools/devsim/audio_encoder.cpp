#include "audio_encoder.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "bytes/little_endian.h"

namespace devsim {
namespace {
constexpr int kVoiceFrameSamples = 160;
constexpr int kVoiceFramesPerMessage = 2;
constexpr int kAdpcmBlock = 256;
}  // namespace

struct AudioEncoder::State {
  AVCodecContext* ctx = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  double phase = 0;
  int rate = 8000;
  ~State() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
  }
};

AudioEncoder::~AudioEncoder() = default;

std::unique_ptr<AudioEncoder> AudioEncoder::open(const std::string& codec, int rate, int channels, std::string& error) {
  const char* name = nullptr;
  int bits = 0;
  if (codec == "A711") {
    name = "pcm_alaw";
    bits = 8;
  }
  if (codec == "U711") {
    name = "pcm_mulaw";
    bits = 8;
  }
  if (codec == "G726") {
    name = "g726";
    bits = 2;
  }  // 16 kbit/s, first code in the top bits
  if (codec == "MPCM") {
    name = "adpcm_ms";
    bits = 4;
  }
  if (codec == "IPCM") {
    name = "adpcm_ima_wav";
    bits = 4;
  }
  const AVCodec* c = name != nullptr ? avcodec_find_encoder_by_name(name) : nullptr;
  if (c == nullptr) {
    error = "no encoder for audio " + codec;
    return nullptr;
  }
  std::unique_ptr<AudioEncoder> e(new AudioEncoder());
  e->codec_ = codec;
  e->bits_ = bits;
  e->voiceFrames_ = codec == "A711" || codec == "U711" || codec == "G726";
  if (e->voiceFrames_) channels = 1;
  e->s_ = std::make_unique<State>();
  e->s_->rate = rate;
  AVCodecContext* ctx = avcodec_alloc_context3(c);
  e->s_->ctx = ctx;
  ctx->sample_rate = rate;
  // Interleaved where the encoder takes it; ffmpeg's IMA WAV encoder takes planar samples only.
  ctx->sample_fmt = AV_SAMPLE_FMT_S16;
  if (c->sample_fmts != nullptr && c->sample_fmts[0] == AV_SAMPLE_FMT_S16P) ctx->sample_fmt = AV_SAMPLE_FMT_S16P;
  av_channel_layout_default(&ctx->ch_layout, channels);
  if (codec == "G726") ctx->bit_rate = 2 * rate;
  if (!e->voiceFrames_) av_opt_set_int(ctx->priv_data, "block_size", kAdpcmBlock, 0);
  if (avcodec_open2(ctx, c, nullptr) < 0) {
    error = "cannot open the " + codec + " encoder";
    return nullptr;
  }
  const int frameSamples = ctx->frame_size > 0 ? ctx->frame_size : kVoiceFrameSamples;
  e->samplesPerMessage_ = e->voiceFrames_ ? kVoiceFrameSamples * kVoiceFramesPerMessage : frameSamples;
  e->s_->frame = av_frame_alloc();
  e->s_->packet = av_packet_alloc();
  AVFrame* f = e->s_->frame;
  f->format = ctx->sample_fmt;
  f->sample_rate = rate;
  av_channel_layout_copy(&f->ch_layout, &ctx->ch_layout);
  f->nb_samples = e->voiceFrames_ ? kVoiceFrameSamples : frameSamples;
  if (av_frame_get_buffer(f, 0) < 0) {
    error = "no audio buffer";
    return nullptr;
  }
  return e;
}

bool AudioEncoder::encodeOne(std::vector<std::uint8_t>& out, std::string& error) {
  AVFrame* f = s_->frame;
  av_frame_make_writable(f);
  const int channels = f->ch_layout.nb_channels;
  const bool planar = f->format == AV_SAMPLE_FMT_S16P;
  for (int i = 0; i < f->nb_samples; ++i) {
    const auto v = static_cast<std::int16_t>(8000.0 * std::sin(s_->phase));
    s_->phase += 2.0 * M_PI * 440.0 / s_->rate;
    for (int ch = 0; ch < channels; ++ch) {
      if (planar) reinterpret_cast<std::int16_t*>(f->data[ch])[i] = v;
      else reinterpret_cast<std::int16_t*>(f->data[0])[i * channels + ch] = v;
    }
  }
  if (avcodec_send_frame(s_->ctx, f) < 0) {
    error = "audio encoder refused samples";
    return false;
  }
  std::vector<std::uint8_t> coded;
  while (avcodec_receive_packet(s_->ctx, s_->packet) == 0) {
    coded.insert(coded.end(), s_->packet->data, s_->packet->data + s_->packet->size);
    av_packet_unref(s_->packet);
  }
  if (voiceFrames_) {
    // Frame header: 0x0100, then the data length in 16-bit words.
    const std::size_t words = (coded.size() + 1) / 2;
    coded.resize(words * 2, 0);
    std::uint8_t header[4];
    bytes::store16(header, 0x0100);
    bytes::store16(header + 2, static_cast<std::uint16_t>(words));
    out.insert(out.end(), header, header + 4);
  }
  out.insert(out.end(), coded.begin(), coded.end());
  return true;
}

bool AudioEncoder::next(std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  const int rounds = voiceFrames_ ? kVoiceFramesPerMessage : 1;
  for (int i = 0; i < rounds; ++i) {
    if (!encodeOne(out, error)) return false;
  }
  return true;
}

}  // namespace devsim
