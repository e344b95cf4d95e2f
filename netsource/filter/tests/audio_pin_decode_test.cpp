// The audio pin's decoding of device buffers: voice frames one after another, ADPCM blocks,
// never more than the sample holds, and what the pin announces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "codec/adpcm_blocks.h"
#include "codec/voice_kit.h"
#include "netsource/filter/audio_pin.h"

using namespace zpt;

namespace {

// A buffer of voice frames as the devices send them: 160 samples of a tone per frame.
std::vector<std::uint8_t> voiceBuffer(int mode, int frames, std::vector<std::int16_t>* pcm) {
  HI_VOICE_ENC_STATE enc{};
  EXPECT_EQ(HI_VOICE_EncReset(&enc, std::int16_t(mode)), 0);
  std::vector<std::uint8_t> out;
  for (int f = 0; f < frames; ++f) {
    std::int16_t samples[160];
    for (int i = 0; i < 160; ++i) samples[i] = std::int16_t(8000 * std::sin((f * 160 + i) * 0.35));
    pcm->insert(pcm->end(), samples, samples + 160);
    std::uint8_t frame[1024];
    const int n = HI_VOICE_EncodeFrame(&enc, samples, 160, frame, sizeof frame);
    EXPECT_GT(n, 0);
    out.insert(out.end(), frame, frame + n);
  }
  return out;
}

}  // namespace

TEST(AudioPinDecode, VoiceFramesDecodeOneAfterAnotherAsTheKitDoes) {
  struct Row {
    const char* fourcc;
    int mode;
  };
  for (const Row row : {Row{"A711", HI_VOICE_G711A}, Row{"U711", HI_VOICE_G711U}, Row{"G726", HI_VOICE_G726_16K}}) {
    SCOPED_TRACE(row.fourcc);
    std::vector<std::int16_t> pcm;
    const auto buffer = voiceBuffer(row.mode, 5, &pcm);
    // The kit's own decode, frame by frame.
    HI_VOICE_DEC_STATE ref{};
    EXPECT_EQ(HI_VOICE_DecReset(&ref, std::int16_t(row.mode)), 0);
    std::vector<std::int16_t> expected;
    for (std::size_t at = 0; at < buffer.size();) {
      std::int16_t out[1024];
      std::int32_t n = 1024;
      const int used = HI_VOICE_DecodeFrame(&ref, buffer.data() + at, std::int32_t(buffer.size() - at), out, &n);
      ASSERT_GT(used, 0);
      expected.insert(expected.end(), out, out + n);
      at += std::size_t(used);
    }
    HI_VOICE_DEC_STATE st{};
    EXPECT_EQ(HI_VOICE_DecReset(&st, std::int16_t(row.mode)), 0);
    std::vector<std::uint8_t> out(kAudioSampleBytes);
    const long n =
        AudioPin::decode(netlib::fourccOf(row.fourcc), 1, &st, buffer.data(), buffer.size(), out.data(), out.size());
    ASSERT_EQ(n, long(expected.size() * 2));
    EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), std::size_t(n)));
    // A sample with room for two frames gets two frames, nothing past its end.
    EXPECT_EQ(HI_VOICE_DecReset(&st, std::int16_t(row.mode)), 0);
    std::vector<std::uint8_t> small(2 * 160 * 2 + 16, 0xEE);
    const long m =
        AudioPin::decode(netlib::fourccOf(row.fourcc), 1, &st, buffer.data(), buffer.size(), small.data(), 2 * 160 * 2);
    EXPECT_EQ(m, 2 * 160 * 2);
    for (std::size_t k = 2 * 160 * 2; k < small.size(); ++k) ASSERT_EQ(small[k], 0xEE);
  }
}

TEST(AudioPinDecode, AFrameWhoseLengthWordRunsPastTheDataStops) {
  std::vector<std::int16_t> pcm;
  auto buffer = voiceBuffer(HI_VOICE_G711A, 2, &pcm);
  buffer[2 + 164] = 0xFF;  // the second frame's length word claims far more than is there
  buffer[3 + 164] = 0x7F;
  HI_VOICE_DEC_STATE st{};
  EXPECT_EQ(HI_VOICE_DecReset(&st, HI_VOICE_G711A), 0);
  std::vector<std::uint8_t> out(kAudioSampleBytes);
  EXPECT_EQ(AudioPin::decode(netlib::fourcc("A711"), 1, &st, buffer.data(), buffer.size(), out.data(), out.size()),
            320);
}

TEST(AudioPinDecode, MsAdpcmOf700BytesPlaysTwoBlocks) {
  std::vector<std::uint8_t> buffer(700, 0);
  std::vector<std::uint8_t> out(kAudioSampleBytes);
  EXPECT_EQ(AudioPin::decode(netlib::fourcc("MPCM"), 2, nullptr, buffer.data(), buffer.size(), out.data(), out.size()),
            976 * 2);  // 2 blocks x 244 samples x 2 channels; the last 188 bytes are not played
}

TEST(AudioPinDecode, DecodedSoundIsAnnouncedAs16Bits) {
  auto g726 = audioMediaType(netlib::fourcc("G726"), 1, 8000, 4).waveFormat();
  ASSERT_TRUE(g726);
  EXPECT_EQ(g726->bitsPerSample, 16);
  EXPECT_EQ(g726->blockAlign, 2);
  EXPECT_EQ(g726->avgBytesPerSec, 16000u);
  auto pcm = audioMediaType(netlib::fourcc("NPCM"), 2, 8000, 8).waveFormat();
  EXPECT_EQ(pcm->bitsPerSample, 8);
  auto none = audioMediaType(netlib::fourcc("NPCM"), 0, 8000, 0).waveFormat();  // nothing divides by zero
  EXPECT_EQ(none->channels, 1);
  EXPECT_EQ(none->bitsPerSample, 16);
}

TEST(AudioPinDecode, NoRoomWritesNothing) {
  // Found by fuzzing: PCM passed through to a sample without room copied from a null pointer.
  const std::uint8_t data[] = {0x41, 0x01};
  HI_VOICE_DEC_STATE st{};
  EXPECT_EQ(HI_VOICE_DecReset(&st, HI_VOICE_G711A), 0);
  for (const char* f : {"NPCM", "A711", "MPCM", "IPCM"})
    EXPECT_EQ(AudioPin::decode(netlib::fourccOf(f), 1, &st, data, sizeof data, nullptr, 0), 0) << f;
}
