// The sender's table, its path rule and the voice batches, without a sound server or a device.
#include <gtest/gtest.h>

#include "manager/sendaudio/send_audio.h"
#include "manager/sendaudio/talk_path.h"
#include "manager/sendaudio/voice_batch.h"

namespace {

using namespace sendaudio;
constexpr int kEFail = static_cast<int>(0x80004005u);

TEST(SendAudio, VersionAndTableLimits) {
  int a = 0, b = 0, c = 0, d = 0;
  SEND_GetVersion(&a, &b, &c, &d);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{2, 0, 0, 4}));
  EXPECT_EQ(SEND_PushServer("127.0.0.1", 1852, "root", "wasp"), kEFail);  // not set up
  EXPECT_EQ(SEND_Connect(), -1);
  EXPECT_EQ(SEND_Start(), kEFail);
  EXPECT_EQ(SEND_Pause(), kEFail);
  EXPECT_EQ(SEND_Close(), kEFail);
  SEND_Inititalize();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(SEND_PushServer("127.0.0.1", 1852, "root", "p%s%d"), 0) << i;
  EXPECT_EQ(SEND_PushServer("127.0.0.1", 1853, "root", "wasp"), kEFail);  // the 17th
  EXPECT_EQ(SEND_GetServerCount(), 16);
  int path = 5, login = 5;
  ASSERT_EQ(SEND_GetServerState(15, &path, &login), 0);
  EXPECT_EQ(path, -1);
  EXPECT_EQ(login, 0);
  EXPECT_EQ(SEND_GetServerState(16, &path, &login), kEFail);
  EXPECT_EQ(SEND_Close(), 0);
  EXPECT_EQ(SEND_GetServerCount(), 0);
}

netlib::DeviceInfoBlock Device(const char* model, const char* platform, const char* audio, int rateCode = 8) {
  netlib::DeviceInfoBlock d;
  d.modelCode = netlib::fourccOf(model);
  d.platformName = netlib::fourccOf(platform);
  d.audioCodec = netlib::fourccOf(audio);
  d.audioRateCode = static_cast<std::uint32_t>(rateCode);
  return d;
}

TEST(TalkPath, ByModelPlatformAndCoding) {
  struct Case {
    const char* model;
    const char* platform;
    const char* audio;
    int path;
  };
  const Case cases[] = {
      {"K73M", "TUVA", "A711", kPathMp3},  // the MP3 model whatever its coding
      {"K84M", "TUVA", "A711", kPathAlaw}, {"K84M", "TUVA", "U711", kPathUlaw}, {"K84M", "TUVA", "G726", kPathG726},
      {"K84M", "TUVA", "IPCM", kPathMp3},  {"K84M", "PELO", "A711", kPathG726}, {"K84M", "KIRV", "G726", kPathMp3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChoosePath(Device(c.model, c.platform, c.audio)), c.path) << c.model << c.platform << c.audio;
  EXPECT_EQ(VoiceRateOf(Device("K84M", "TUVA", "A711", 32)), 32000);
  EXPECT_EQ(VoiceRateOf(Device("K84M", "TUVA", "A711", 16)), 8000);
}

// Uploads: G.726 at 8000 Hz 22 frames of 44 bytes; the others from 900 bytes on.
TEST(VoiceBatch, UploadSizes) {
  struct Case {
    int path;
    std::uint16_t rateCode;
    bool plain;
    std::size_t upload;
  };
  const Case cases[] = {
      {kPathG726, 8, true, 22 * 44},
      {kPathG726, 32, false, 21 * 44},
      {kPathAlaw, 8, false, 6 * 164},
      {kPathUlaw, 32, false, 6 * 164},
  };
  std::vector<std::int16_t> pcm(1920, 1000);
  for (const Case& c : cases) {
    VoiceBatch batch({c.path, 0, 1, 16, c.rateCode});
    EXPECT_EQ(batch.PlainUploads(), c.plain);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 10; ++i)
      ASSERT_TRUE(batch.Encode(pcm.data(), 1920, [&](const std::uint8_t* data, std::size_t n) {
        EXPECT_EQ(data[0], 0x00);  // each upload starts with a frame header (0x0100)
        EXPECT_EQ(data[1], 0x01);
        sizes.push_back(n);
      }));
    ASSERT_FALSE(sizes.empty());
    for (std::size_t n : sizes) EXPECT_EQ(n, c.upload) << c.path << " " << c.rateCode;
    // 120 frames went in; every full batch came out.
    const std::size_t frame = c.path == kPathG726 ? 44 : 164;
    EXPECT_EQ(sizes.size(), 120 / (c.upload / frame));
  }
}

// Two batches of one coding fed the same samples give the same bytes: every device of that
// coding gets the same uploads.
TEST(VoiceBatch, OneCodingOneStream) {
  std::vector<std::int16_t> pcm(1920);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>((i * 37) % 8000 - 4000);
  VoiceBatch a({kPathG726, 0, 1, 16, 8}), b({kPathG726, 0, 1, 16, 8});
  std::vector<std::uint8_t> outA, outB;
  for (int i = 0; i < 6; ++i) {
    a.Encode(pcm.data(), 1920, [&](const std::uint8_t* d, std::size_t n) { outA.insert(outA.end(), d, d + n); });
    b.Encode(pcm.data(), 1920, [&](const std::uint8_t* d, std::size_t n) { outB.insert(outB.end(), d, d + n); });
  }
  EXPECT_FALSE(outA.empty());
  EXPECT_EQ(outA, outB);
}

}  // namespace
