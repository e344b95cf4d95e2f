#include "codec/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>

namespace codec {

Mp3Encoder::~Mp3Encoder() { close(); }

bool Mp3Encoder::open(const Mp3Settings& s) {
  close();
  if ((s.channels != 1 && s.channels != 2) || s.sampleRate < 8000 || s.sampleRate > 48000) return false;
  lame_t l = lame_init();
  if (l == nullptr) return false;
  const int perChannel = s.sampleRate >= 12000 ? 32 : 8;
  const int bitrate = perChannel * s.channels;
  lame_set_num_channels(l, s.channels);
  lame_set_in_samplerate(l, s.sampleRate);
  lame_set_out_samplerate(l, s.sampleRate);
  lame_set_brate(l, bitrate);
  lame_set_VBR(l, vbr_rh);
  lame_set_VBR_min_bitrate_kbps(l, bitrate);
  lame_set_VBR_max_bitrate_kbps(l, bitrate);
  lame_set_original(l, 1);
  lame_set_extension(l, 0);
  lame_set_error_protection(l, 0);
  lame_set_copyright(l, 0);
  lame_set_bWriteVbrTag(l, 0);
  lame_set_VBR_hard_min(l, 0);
  lame_set_free_format(l, 0);
  lame_set_mode(l, s.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_force_ms(l, 0);
  lame_set_quality(l, 1);
  lame_set_VBR_q(l, 4);
  if (lame_init_params(l) < 0) {
    lame_close(l);
    return false;
  }
  lame_ = l;
  channels_ = s.channels;
  bitrate_ = bitrate;
  return true;
}

int Mp3Encoder::encode(const std::int16_t* pcm, int samples, std::vector<std::uint8_t>& out) {
  if (lame_ == nullptr || pcm == nullptr || samples < 0) return -1;
  if (samples == 0) return 0;
  const short* left = pcm;
  const short* right = pcm;  // mono: the same samples as left and right
  if (channels_ == 2) {
    left_.resize(static_cast<std::size_t>(samples));
    right_.resize(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) left_[i] = pcm[2 * i], right_[i] = pcm[2 * i + 1];
    left = left_.data();
    right = right_.data();
  }
  // LAME's own bound for the output of one call.
  const std::size_t room = static_cast<std::size_t>(samples) * 5 / 4 + 7200;
  const std::size_t at = out.size();
  out.resize(at + room);
  const int n = lame_encode_buffer(lame_, left, right, samples, out.data() + at, static_cast<int>(room));
  out.resize(at + static_cast<std::size_t>(std::max(n, 0)));
  return n;
}

int Mp3Encoder::flush(std::vector<std::uint8_t>& out) {
  if (lame_ == nullptr) return -1;
  const std::size_t at = out.size();
  out.resize(at + 7200);
  const int n = lame_encode_flush(lame_, out.data() + at, 7200);
  out.resize(at + static_cast<std::size_t>(std::max(n, 0)));
  return n;
}

void Mp3Encoder::close() {
  if (lame_ != nullptr) lame_close(lame_);
  lame_ = nullptr;
}

}  // namespace codec
