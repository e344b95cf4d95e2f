// G.711 against ffmpeg's pcm_alaw / pcm_mulaw; G.726 16 kbit/s against spandsp (bit order
// "right": least significant pair first) and against ffmpeg's g726le.
#include <gtest/gtest.h>
#include <spandsp.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "testing/test_files.h"
#include "viewer/core/audio_chunk_decoder.h"
#include "viewer/core/g711_decoder.h"
#include "viewer/core/g726_decoder.h"

namespace viewer {
namespace {

using ::zpt::test::TempDir;
using ::zpt::test::writeAll;

std::vector<std::int16_t> readSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> s(b.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(bytes::load16(reinterpret_cast<const std::uint8_t*>(b.data()) + 2 * i));
  return s;
}

// ffmpeg's decoding of a raw file in the given input format, as 16-bit samples.
std::vector<std::int16_t> ffmpegDecode(const TempDir& dir, const std::vector<std::uint8_t>& in,
                                       const std::string& inputArgs) {
  writeAll(dir.file("in.raw"), in);
  const std::string cmd = "ffmpeg -nostdin -v error -y " + inputArgs + " -i '" + dir.file("in.raw") +
                          "' -f s16le -acodec pcm_s16le '" + dir.file("out.raw") + "'";
  EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
  return readSamples(dir.file("out.raw"));
}

std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> b(n);
  for (auto& v : b) v = static_cast<std::uint8_t>(gen());
  return b;
}

std::vector<std::int16_t> ours726(const std::vector<std::uint8_t>& in) {
  G726Decoder d;
  std::vector<std::int16_t> out(in.size() * 4);
  EXPECT_EQ(static_cast<int>(in.size() * 8), d.decode(in.data(), in.size(), out.data()));
  return out;
}

std::vector<std::int16_t> spandsp726(const std::vector<std::uint8_t>& in, int packing) {
  g726_state_t* s = g726_init(nullptr, 16000, G726_ENCODING_LINEAR, packing);
  std::vector<std::int16_t> out(in.size() * 4 + 8);
  out.resize(static_cast<std::size_t>(g726_decode(s, out.data(), in.data(), static_cast<int>(in.size()))));
  g726_free(s);
  return out;
}

// A tone encoded by spandsp at 16 kbit/s, least significant pair first.
std::vector<std::uint8_t> encodedTone(double hz, double amplitude, std::size_t samples) {
  std::vector<std::int16_t> pcm(samples);
  for (std::size_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * double(i) / 8000.0));
  g726_state_t* s = g726_init(nullptr, 16000, G726_ENCODING_LINEAR, G726_PACKING_RIGHT);
  std::vector<std::uint8_t> out(samples / 4 + 4);
  out.resize(static_cast<std::size_t>(g726_encode(s, out.data(), pcm.data(), static_cast<int>(samples))));
  g726_free(s);
  return out;
}

double rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (auto v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

TEST(G711, EveryCodeMatchesFfmpeg) {
  TempDir dir;
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  struct Case {
    const char* format;
    int (*decode)(const std::uint8_t*, std::size_t, std::int16_t*);
  } cases[] = {{"alaw", decodeAlaw}, {"mulaw", decodeUlaw}};
  for (const Case& c : cases) {
    const auto ref = ffmpegDecode(dir, all, std::string("-f ") + c.format + " -ar 8000 -ac 1");
    ASSERT_EQ(256u, ref.size()) << c.format;
    std::vector<std::int16_t> ours(256);
    ASSERT_EQ(512, c.decode(all.data(), all.size(), ours.data()));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(ref[i], ours[i]) << c.format << " code " << i;
  }
}

TEST(G711, KnownValuesAndArguments) {
  EXPECT_EQ(-8, alawToLinear(0x55));  // smallest negative step
  EXPECT_EQ(8, alawToLinear(0xD5));
  EXPECT_EQ(0, ulawToLinear(0xFF));
  EXPECT_EQ(-32124, ulawToLinear(0x00));
  EXPECT_EQ(32124, ulawToLinear(0x80));
  std::int16_t out[1];
  const std::uint8_t in[1] = {0};
  EXPECT_EQ(-1, decodeAlaw(nullptr, 1, out));
  EXPECT_EQ(-1, decodeUlaw(in, 1, nullptr));
  EXPECT_EQ(0, decodeAlaw(in, 0, out));
}

TEST(G726, RandomCodesMatchSpandspBitForBitSaveClipping) {
  const auto in = randomBytes(20000, 7);
  const auto ours = ours726(in);
  const auto ref = spandsp726(in, G726_PACKING_RIGHT);
  ASSERT_EQ(ref.size(), ours.size());
  std::size_t clipped = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (ours[i] == ref[i]) continue;
    // spandsp lets an out-of-range signal wrap; ours holds it at the limit.
    ASSERT_TRUE(ours[i] == 32767 || ours[i] == -32768) << "sample " << i << ": " << ours[i] << " vs " << ref[i];
    ++clipped;
  }
  EXPECT_LT(clipped, ours.size() / 10);
}

TEST(G726, ToneMatchesSpandspExactlyAndFfmpegClosely) {
  const auto in = encodedTone(1000, 8000, 16000);
  const auto ours = ours726(in);
  EXPECT_EQ(spandsp726(in, G726_PACKING_RIGHT), ours);
  EXPECT_NEAR(8000 / std::sqrt(2.0), rms(ours), 600);

  // ffmpeg's g726le reads the same bit order; its arithmetic is its own, so it only comes close.
  TempDir dir;
  const auto le = ffmpegDecode(dir, in, "-f g726le -code_size 2 -sample_rate 8000");
  ASSERT_EQ(ours.size(), le.size());
  std::vector<std::int16_t> diff(ours.size());
  for (std::size_t i = 0; i < ours.size(); ++i) diff[i] = static_cast<std::int16_t>(ours[i] - le[i]);
  EXPECT_LT(rms(diff), rms(ours) * 0.05);
  // The other bit order (ffmpeg's g726, spandsp "left") is a different signal altogether.
  const auto be = ffmpegDecode(dir, in, "-f g726 -code_size 2 -sample_rate 8000");
  ASSERT_EQ(ours.size(), be.size());
  for (std::size_t i = 0; i < ours.size(); ++i) diff[i] = static_cast<std::int16_t>(ours[i] - be[i]);
  EXPECT_GT(rms(diff), rms(ours) * 0.3);
}

TEST(G726, CodesAreTakenFromTheLowBitsFirst) {
  G726Decoder one, four;
  const std::uint8_t byte = 0xE4;  // codes 0, 1, 2, 3 from the low bits up
  std::int16_t fromByte[4];
  ASSERT_EQ(8, one.decode(&byte, 1, fromByte));
  for (int code = 0; code < 4; ++code)
    EXPECT_EQ(four.decodeCode(static_cast<std::uint8_t>(code)), fromByte[code]) << code;
}

TEST(G726, ResetGivesTheFreshDecodersOutput) {
  const auto in = randomBytes(400, 3);
  G726Decoder d;
  std::vector<std::int16_t> first(1600), second(1600);
  d.decode(in.data(), in.size(), first.data());
  d.reset();
  d.decode(in.data(), in.size(), second.data());
  EXPECT_EQ(first, second);
  std::int16_t out[4];
  EXPECT_EQ(0, d.decode(in.data(), 0, out));
  EXPECT_EQ(-1, d.decode(nullptr, 1, out));
  EXPECT_EQ(-1, d.decode(in.data(), 1, nullptr));
}

TEST(AudioChunk, SizesAndCutToTheSlot) {
  const auto in = randomBytes(4000, 5);
  std::vector<std::uint8_t> slot(10240);
  G726Decoder g726;
  struct Case {
    AudioCoding coding;
    std::size_t n;
    int bytes;
  } cases[] = {{AudioCoding::Alaw, 320, 640},   {AudioCoding::Ulaw, 320, 640},    {AudioCoding::G726, 320, 2560},
               {AudioCoding::Alaw, 4000, 8000}, {AudioCoding::G726, 4000, 10240}, {AudioCoding::G726, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.bytes, decodeAudioChunk(c.coding, g726, in.data(), c.n, slot.data(), slot.size()))
        << static_cast<int>(c.coding) << " " << c.n;
  }
  // Slots hold little-endian samples: A-law 0xD5 is +8.
  const std::uint8_t d5 = 0xD5;
  ASSERT_EQ(2, decodeAudioChunk(AudioCoding::Alaw, g726, &d5, 1, slot.data(), slot.size()));
  EXPECT_EQ(8, slot[0]);
  EXPECT_EQ(0, slot[1]);
  EXPECT_EQ(-1, decodeAudioChunk(AudioCoding::Ulaw, g726, nullptr, 1, slot.data(), slot.size()));
}

}  // namespace
}  // namespace viewer
