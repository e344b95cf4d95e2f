#include "codec/voice_kit.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "codec/g711.h"
#include "testing/commands.h"
#include "testing/samples.h"
#include "testing/test_files.h"

using namespace zpt::test;

namespace {

struct ModeCase {
  const char* name;
  int16_t mode;
  int32_t frameBytes;  // for 160 samples
  double minSnr;
};

class VoiceModes : public testing::TestWithParam<ModeCase> {};

// Encodes a signal frame by frame and decodes the frames back.
std::vector<int16_t> roundTrip(int16_t mode, const std::vector<int16_t>& pcm, std::vector<uint8_t>* stream) {
  HI_VOICE_ENC_STATE enc;
  HI_VOICE_DEC_STATE dec;
  EXPECT_EQ(0, HI_VOICE_EncReset(&enc, mode));
  EXPECT_EQ(0, HI_VOICE_DecReset(&dec, mode));
  std::vector<uint8_t> all;
  for (size_t at = 0; at + 160 <= pcm.size(); at += 160) {
    uint8_t frame[1024];
    const int32_t n = HI_VOICE_EncodeFrame(&enc, pcm.data() + at, 160, frame, sizeof frame);
    EXPECT_GT(n, 0);
    if (n <= 0) return {};
    all.insert(all.end(), frame, frame + n);
  }
  std::vector<int16_t> out;
  size_t at = 0;
  while (at < all.size()) {
    int16_t block[HI_VOICE_MAX_FRAME_SAMPLES];
    int32_t samples = HI_VOICE_MAX_FRAME_SAMPLES;
    const int32_t used =
        HI_VOICE_DecodeFrame(&dec, all.data() + at, static_cast<int32_t>(all.size() - at), block, &samples);
    EXPECT_GT(used, 0);
    if (used <= 0) break;
    out.insert(out.end(), block, block + samples);
    at += static_cast<size_t>(used);
  }
  if (stream) *stream = all;
  return out;
}

TEST_P(VoiceModes, FramesCarryTheHeaderAndDecodeBack) {
  const auto pcm = speechLike(3840 / 2 * 4);
  std::vector<uint8_t> stream;
  const auto out = roundTrip(GetParam().mode, pcm, &stream);
  ASSERT_EQ(pcm.size(), out.size());
  ASSERT_EQ(stream.size(), pcm.size() / 160 * static_cast<size_t>(GetParam().frameBytes));
  // Header: flag word, then the data length in 16-bit words.
  EXPECT_EQ(0x00, stream[0]);
  EXPECT_EQ(0x01, stream[1]);
  EXPECT_EQ((GetParam().frameBytes - 4) / 2, stream[2] | (stream[3] << 8));
  const double snr = snrDb(pcm, out, 400);
  std::printf("voice mode %d: %d-byte frames, SNR %.1f dB\n", GetParam().mode, GetParam().frameBytes, snr);
  EXPECT_GT(snr, GetParam().minSnr);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VoiceModes,
    testing::Values(ModeCase{"alaw", HI_VOICE_G711A, 164, 30.0}, ModeCase{"ulaw", HI_VOICE_G711U, 164, 30.0},
                    ModeCase{"g726_16", HI_VOICE_G726_16K, 44, 18.0}, ModeCase{"g726_24", HI_VOICE_G726_24K, 64, 20.0},
                    ModeCase{"g726_32", HI_VOICE_G726_32K, 84, 25.0}, ModeCase{"g726_40", HI_VOICE_G726_40K, 104, 40.0},
                    ModeCase{"ima", HI_VOICE_ADPCM_IMA, 88, 20.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceKit, G711FramesHoldPlainG711Bytes) {
  const auto pcm = speechLike(160);
  std::vector<uint8_t> stream;
  roundTrip(HI_VOICE_G711A, pcm, &stream);
  ASSERT_EQ(164u, stream.size());
  for (size_t i = 0; i < 160; ++i) ASSERT_EQ(codec::alawFromLinear(pcm[i]), stream[4 + i]) << i;
}

TEST(VoiceKit, G726FramesDecodeWithFfmpeg) {
  if (!haveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  TempDir dir;
  const auto pcm = speechLike(8000);
  std::vector<uint8_t> stream;
  roundTrip(HI_VOICE_G726_16K, pcm, &stream);
  std::vector<uint8_t> payload;
  for (size_t at = 0; at < stream.size(); at += 44)
    payload.insert(payload.end(), stream.begin() + at + 4, stream.begin() + at + 44);
  writeAll(dir.file("v.g726"), payload.data(), payload.size());
  ASSERT_EQ(0, run("ffmpeg -v error -y -f g726 -code_size 2 -sample_rate 8000 -i " + dir.file("v.g726") + " -f s16le " +
                   dir.file("v.raw")));
  const double snr = snrDb(pcm, readSamples(dir.file("v.raw")), 400);
  std::printf("voice kit G.726-16 frames through ffmpeg: SNR %.1f dB\n", snr);
  EXPECT_GT(snr, 18.0);
}

TEST(VoiceKit, BadCallsAreRefused) {
  HI_VOICE_STATE st{};
  int16_t pcm[160] = {};
  uint8_t frame[400];
  int32_t samples = 160;
  EXPECT_EQ(HI_VOICE_ERR_NULL, HI_VOICE_EncReset(nullptr, HI_VOICE_G711A));
  EXPECT_EQ(HI_VOICE_ERR_MODE, HI_VOICE_EncReset(&st, 3));
  EXPECT_EQ(HI_VOICE_ERR_MODE, HI_VOICE_EncodeFrame(&st, pcm, 160, frame, sizeof frame));  // never reset
  ASSERT_EQ(0, HI_VOICE_EncReset(&st, HI_VOICE_G726_16K));
  EXPECT_EQ(HI_VOICE_ERR_LENGTH, HI_VOICE_EncodeFrame(&st, pcm, 12, frame, sizeof frame));  // not whole words
  EXPECT_EQ(HI_VOICE_ERR_LENGTH, HI_VOICE_EncodeFrame(&st, pcm, 0, frame, sizeof frame));
  EXPECT_EQ(HI_VOICE_ERR_CAPACITY, HI_VOICE_EncodeFrame(&st, pcm, 160, frame, 43));
  EXPECT_EQ(44, HI_VOICE_EncodeFrame(&st, pcm, 160, frame, 44));

  HI_VOICE_STATE dec{};
  ASSERT_EQ(0, HI_VOICE_DecReset(&dec, HI_VOICE_G726_16K));
  EXPECT_EQ(HI_VOICE_ERR_SHORT, HI_VOICE_DecodeFrame(&dec, frame, 43, pcm, &samples));  // cut frame
  EXPECT_EQ(HI_VOICE_ERR_SHORT, HI_VOICE_DecodeFrame(&dec, frame, 3, pcm, &samples));
  samples = 159;
  EXPECT_EQ(HI_VOICE_ERR_CAPACITY, HI_VOICE_DecodeFrame(&dec, frame, 44, pcm, &samples));
  samples = 160;
  EXPECT_EQ(44, HI_VOICE_DecodeFrame(&dec, frame, 400, pcm, &samples));
  EXPECT_EQ(160, samples);
  // A header claiming far more data than there is.
  const uint8_t lying[8] = {0x00, 0x01, 0xFF, 0xFF, 1, 2, 3, 4};
  samples = 160;
  EXPECT_EQ(HI_VOICE_ERR_SHORT, HI_VOICE_DecodeFrame(&dec, lying, sizeof lying, pcm, &samples));
  // An empty frame decodes to nothing.
  const uint8_t empty[4] = {0x00, 0x01, 0, 0};
  samples = 160;
  EXPECT_EQ(4, HI_VOICE_DecodeFrame(&dec, empty, sizeof empty, pcm, &samples));
  EXPECT_EQ(0, samples);
}

TEST(VoiceKit, TransCodeTurnsALawIntoG726) {
  const auto pcm = speechLike(1600);
  HI_VOICE_ENC_STATE enc;
  HI_VOICE_TRANS_STATE trans;
  HI_VOICE_DEC_STATE dec;
  ASSERT_EQ(0, HI_VOICE_EncReset(&enc, HI_VOICE_G711A));
  ASSERT_EQ(0, HI_VOICE_TransCodeReset(&trans, HI_VOICE_G711A, HI_VOICE_G726_16K));
  ASSERT_EQ(0, HI_VOICE_DecReset(&dec, HI_VOICE_G726_16K));
  EXPECT_EQ(HI_VOICE_ERR_MODE, HI_VOICE_TransCodeReset(&trans, HI_VOICE_G711A, 99));
  ASSERT_EQ(0, HI_VOICE_TransCodeReset(&trans, HI_VOICE_G711A, HI_VOICE_G726_16K));
  std::vector<int16_t> out;
  for (size_t at = 0; at < pcm.size(); at += 160) {
    uint8_t alaw[200], g726[100];
    ASSERT_EQ(164, HI_VOICE_EncodeFrame(&enc, pcm.data() + at, 160, alaw, sizeof alaw));
    int32_t consumed = 0;
    ASSERT_EQ(44, HI_VOICE_TransCodeFrame(&trans, alaw, sizeof alaw, g726, sizeof g726, &consumed));
    EXPECT_EQ(164, consumed);
    int16_t block[160];
    int32_t samples = 160;
    ASSERT_EQ(44, HI_VOICE_DecodeFrame(&dec, g726, 44, block, &samples));
    out.insert(out.end(), block, block + samples);
  }
  EXPECT_GT(snrDb(pcm, out, 400), 15.0);
}

TEST(VoiceKit, ImaFramesStandAlone) {
  // Each IMA frame carries its predictor and step index, so decoding may start at any frame.
  const auto pcm = speechLike(1600);
  std::vector<uint8_t> stream;
  const auto whole = roundTrip(HI_VOICE_ADPCM_IMA, pcm, &stream);
  HI_VOICE_DEC_STATE dec;
  ASSERT_EQ(0, HI_VOICE_DecReset(&dec, HI_VOICE_ADPCM_IMA));
  int16_t block[160];
  int32_t samples = 160;
  ASSERT_EQ(88, HI_VOICE_DecodeFrame(&dec, stream.data() + 5 * 88, 88, block, &samples));
  ASSERT_EQ(160, samples);
  EXPECT_TRUE(std::equal(block, block + 160, whole.begin() + 5 * 160));
  // A frame too short to hold the state is refused, not read past its end.
  const uint8_t empty[4] = {0x00, 0x01, 0, 0};
  samples = 160;
  EXPECT_EQ(HI_VOICE_ERR_LENGTH, HI_VOICE_DecodeFrame(&dec, empty, sizeof empty, block, &samples));
}

TEST(VoiceKit, FrameSizeHelpers) {
  EXPECT_EQ(164, codec::voiceEncodedFrameSize(HI_VOICE_G711U, 160));
  EXPECT_EQ(44, codec::voiceEncodedFrameSize(HI_VOICE_G726_16K, 160));
  EXPECT_EQ(-1, codec::voiceEncodedFrameSize(HI_VOICE_G726_24K, 8));
  EXPECT_EQ(-1, codec::voiceEncodedFrameSize(HI_VOICE_G711A, HI_VOICE_MAX_FRAME_SAMPLES + 2));
  const uint8_t frame[6] = {0, 1, 1, 0, 9, 9};
  EXPECT_EQ(6, codec::voiceFrameSize(frame, 6));
  EXPECT_EQ(-1, codec::voiceFrameSize(frame, 5));
  EXPECT_EQ(1280, codec::voiceDecodedSamples(HI_VOICE_G726_16K, 320));  // 320 bytes -> 2560 bytes of PCM
  EXPECT_EQ(320, codec::voiceDecodedSamples(HI_VOICE_G711A, 320));
}

}  // namespace
