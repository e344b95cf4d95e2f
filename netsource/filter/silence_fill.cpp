#include "netsource/filter/silence_fill.h"

#include <cstring>

#include "codec/voice_kit.h"

namespace zpt {

using netlib::fourcc;

SoundFormat soundlessDeviceFormat(netlib::FourCC modelCode) {
  if (modelCode == fourcc("3510")) return {fourcc("G726"), 1, 8000, 2};
  return {fourcc("MPCM"), 2, 8000, 4};
}

namespace {
// One frame filling the 960 bytes: 956 data bytes.
bool encodedSilence(std::int16_t mode, std::int32_t samples, std::uint8_t (&out)[kSilenceBytes]) {
  static const std::int16_t zeros[HI_VOICE_MAX_FRAME_SAMPLES] = {};
  HI_VOICE_ENC_STATE enc{};
  if (HI_VOICE_EncReset(&enc, mode) != 0) return false;
  return HI_VOICE_EncodeFrame(&enc, zeros, samples, out, std::int32_t(kSilenceBytes)) == std::int32_t(kSilenceBytes);
}
}  // namespace

void makeSilence(netlib::FourCC f, std::uint32_t bits, std::uint8_t (&out)[kSilenceBytes]) {
  constexpr std::int32_t data = std::int32_t(kSilenceBytes) - HI_VOICE_HEADER_BYTES;
  bool done = false;
  if (f == fourcc("A711")) done = encodedSilence(HI_VOICE_G711A, data, out);
  else if (f == fourcc("U711")) done = encodedSilence(HI_VOICE_G711U, data, out);
  else if (f == fourcc("G726")) done = encodedSilence(HI_VOICE_G726_16K, data * 4, out);  // 2 bits a sample
  if (done) return;
  // Zero bytes are silent ADPCM blocks (predictor 0, no change) and silent signed PCM.
  std::memset(out, f == fourcc("NPCM") && bits == 8 ? 0x80 : 0, kSilenceBytes);
}

void SilenceClock::heardSound(Clock::time_point now) {
  lastSound_ = now;
  silent_ = false;
}

bool SilenceClock::fillDue(Clock::time_point now) {
  if (!silent_ && now - lastSound_ >= kEnterAfter) silent_ = true;
  if (!silent_ || now - lastFill_ < kFillEvery) return false;
  lastFill_ = now;
  return true;
}

}  // namespace zpt
