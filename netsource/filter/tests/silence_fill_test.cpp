// Filled silence: when it is due, what a soundless device is taken to send, and that every
// filled frame is valid sound of its coding which the pin plays as zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/voice_kit.h"
#include "netsource/filter/audio_pin.h"
#include "netsource/filter/silence_fill.h"

using namespace zpt;
using netlib::fourcc;
using Ms = std::chrono::milliseconds;

TEST(SilenceClock, EntersAfterThreeSecondsAndFillsOncePerSecond) {
  const auto t0 = SilenceClock::Clock::now();
  SilenceClock c(t0);
  struct Step {
    int ms;
    bool sound;
    bool fill;
  };
  const Step steps[] = {
      {2999, false, false}, {3000, false, true},  {3500, false, false}, {3999, false, false}, {4000, false, true},
      {4200, true, false},  // sound leaves silence mode
      {5200, false, false}, {7199, false, false}, {7200, false, true},  {8199, false, false}, {8200, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    const auto now = t0 + Ms(s.ms);
    if (s.sound) {
      c.heardSound(now);
      EXPECT_FALSE(c.silent());
    } else {
      EXPECT_EQ(c.fillDue(now), s.fill);
    }
  }
}

TEST(SilenceFill, ASoundlessDeviceIsTakenAsTheModelsSilentFormat) {
  const SoundFormat g726 = soundlessDeviceFormat(fourcc("3510"));
  EXPECT_EQ(g726.fourcc, fourcc("G726"));
  EXPECT_EQ(g726.channels, 1u);
  EXPECT_EQ(g726.sampleRate, 8000u);
  for (netlib::FourCC model : {fourcc("K84M"), fourcc("3512"), netlib::FourCC(0)}) {
    const SoundFormat ms = soundlessDeviceFormat(model);
    EXPECT_EQ(ms.fourcc, fourcc("MPCM"));
    EXPECT_EQ(ms.channels, 2u);
    EXPECT_EQ(ms.bits, 4u);
    EXPECT_EQ(ms.sampleRate, 8000u);
  }
}

TEST(SilenceFill, FilledFramesAreValidSilenceAndThePinPlaysZeros) {
  struct Row {
    const char* fourcc;
    int channels;
    std::uint32_t bits;
    long pcmBytes;
    int maxMagnitude;
  };
  const Row rows[] = {
      {"MPCM", 2, 4, 3 * 244 * 2 * 2, 0}, {"MPCM", 1, 4, 3 * 500 * 2, 0}, {"IPCM", 2, 4, 3 * 249 * 2 * 2, 0},
      {"IPCM", 1, 4, 3 * 505 * 2, 0},     {"U711", 1, 8, 956 * 2, 0},     {"A711", 1, 8, 956 * 2, 8},
      {"G726", 1, 2, 3824 * 2, 64},       {"NPCM", 1, 16, 960, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fourcc) + " " + std::to_string(row.channels));
    const netlib::FourCC f = netlib::fourccOf(row.fourcc);
    std::uint8_t silence[kSilenceBytes];
    std::memset(silence, 0xA5, sizeof silence);
    makeSilence(f, row.bits, silence);
    HI_VOICE_DEC_STATE voice{};
    const std::int16_t mode = voiceModeFor(f, 0);
    EXPECT_EQ(HI_VOICE_DecReset(&voice, mode ? mode : std::int16_t(HI_VOICE_G711A)), 0);
    // As sound of its coding (what a recording of it plays): silence or the coding's nearest to it.
    std::vector<std::uint8_t> out(kAudioSampleBytes, 0xEE);
    HI_VOICE_DEC_STATE fresh = voice;
    const long n = AudioPin::decode(f, row.channels, &fresh, silence, sizeof silence, out.data(), out.size());
    ASSERT_EQ(n, row.pcmBytes);
    if (f != fourcc("NPCM")) {
      const auto* pcm = reinterpret_cast<const std::int16_t*>(out.data());
      int peak = 0;
      for (long i = 0; i < n / 2; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
      EXPECT_LE(peak, row.maxMagnitude);
    }
    // Through the pin's silence path: all zeros, as long, the decoder state untouched.
    HI_VOICE_DEC_STATE before = voice;
    std::fill(out.begin(), out.end(), 0xEE);
    ASSERT_EQ(AudioPin::decodeSilence(f, row.channels, voice, silence, sizeof silence, out.data(), out.size()), n);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + n, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(out[std::size_t(n)], 0xEE);
    EXPECT_EQ(0, std::memcmp(&before, &voice, sizeof voice));
  }
}

TEST(SilenceFill, EightBitPcmSilenceIsTheMidpoint) {
  std::uint8_t silence[kSilenceBytes];
  makeSilence(fourcc("NPCM"), 8, silence);
  EXPECT_TRUE(std::all_of(std::begin(silence), std::end(silence), [](std::uint8_t b) { return b == 0x80; }));
}

TEST(AudioPinSetUp, OnlyA3512DevicesAdpcmHasTheVoiceKitInMode35) {
  struct Row {
    const char* fourcc;
    const char* model;
    int mode;
  };
  const Row rows[] = {
      {"IPCM", "3512", HI_VOICE_ADPCM_IMA},
      {"MPCM", "3512", HI_VOICE_ADPCM_IMA},
      {"IPCM", "3510", 0},
      {"MPCM", "K84M", 0},
      {"G726", "3512", HI_VOICE_G726_16K},
      {"A711", "3512", HI_VOICE_G711A},
      {"U711", "K79M", HI_VOICE_G711U},
      {"NPCM", "3512", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fourcc) + " " + row.model);
    EXPECT_EQ(voiceModeFor(netlib::fourccOf(row.fourcc), netlib::fourccOf(row.model)), row.mode);
  }
}
