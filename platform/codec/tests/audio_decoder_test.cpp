#include "codec/audio_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codec/adpcm_blocks.h"
#include "codec/g711.h"

namespace {

std::vector<uint8_t> randomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> b(n);
  for (auto& v : b) v = uint8_t(gen());
  return b;
}

std::vector<int16_t> decodeAll(codec::AudioDecoder& d, const std::vector<uint8_t>& in) {
  std::vector<int16_t> out(d.samplesFor(in.size()));
  const long n = d.decode(in.data(), in.size(), out.data(), out.size());
  EXPECT_EQ(n, long(out.size()));
  return out;
}

TEST(AudioCodecs, RegistryNamesAndRefusals) {
  size_t count = 0;
  const codec::AudioCodecEntry* all = codec::audioCodecs(&count);
  ASSERT_GE(count, 7u);
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(codec::findAudioCodec(all[i].name), &all[i]) << all[i].name;
  EXPECT_EQ(codec::findAudioCodec("g726be"), nullptr);
  EXPECT_EQ(codec::findAudioCodec("g726")->codec, codec::findAudioCodec("g726le")->codec);
  EXPECT_NE(codec::findAudioCodec("g726")->order, codec::findAudioCodec("g726le")->order);
  EXPECT_NE(codec::findAudioCodec("adpcm_ima_dvi")->product, codec::findAudioCodec("adpcm_ima_wav")->product);
  EXPECT_EQ(codec::AudioDecoder::create("nope"), nullptr);
  EXPECT_EQ(codec::AudioDecoder::create("g726le", {1, 6}), nullptr);
  EXPECT_EQ(codec::AudioDecoder::create("g726", {1, 1}), nullptr);
  EXPECT_EQ(codec::AudioDecoder::create("adpcm_ms", {3, 4}), nullptr);
  auto d = codec::AudioDecoder::create("pcm_alaw");
  ASSERT_TRUE(d);
  int16_t out[1];
  EXPECT_EQ(d->decode(nullptr, 1, out, 1), -1);
}

// "g726" and "g726le" are one decoder: a stream and its pair-reversed copy decode alike.
TEST(AudioCodecs, TheTwoG726OrdersAreOneDecoder) {
  const auto wire = randomBytes(2000, 9);
  std::vector<uint8_t> recorded(wire.size());
  for (size_t i = 0; i < wire.size(); ++i) {
    const uint8_t b = wire[i];
    recorded[i] = uint8_t((b >> 6) | ((b >> 2) & 0x0C) | ((b << 2) & 0x30) | (b << 6));
  }
  auto high = codec::AudioDecoder::create("g726", {1, 2});
  auto low = codec::AudioDecoder::create("g726le", {1, 2});
  ASSERT_TRUE(high && low);
  const auto a = decodeAll(*high, wire);
  EXPECT_EQ(a.size(), 8000u);
  EXPECT_EQ(a, decodeAll(*low, recorded));
  EXPECT_NE(a, decodeAll(*low, wire));
  // Reset starts the stream over.
  low->reset();
  EXPECT_EQ(a, decodeAll(*low, recorded));
}

// The room bounds what is decoded: whole samples of whole bytes, whole blocks.
TEST(AudioCodecs, OutputRoomIsNeverExceeded) {
  const auto in = randomBytes(2 * codec::kAdpcmBlock + 100, 4);
  struct Row {
    const char* name;
    codec::AudioStreamParams params;
    size_t room;
    long expected;
  };
  const Row rows[] = {{"pcm_mulaw", {1, 2}, 100, 100},
                      {"g726le", {1, 2}, 10, 8},
                      {"g726", {1, 3}, 10, 8},
                      {"adpcm_ima_dvi", {1, 2}, 9, 8},
                      {"adpcm_ima_wav", {1, 2}, 600, 505},
                      {"adpcm_ms", {2, 2}, 10000, 2 * 244 * 2},
                      {"adpcm_ima_wav", {2, 2}, 10000, 2 * 249 * 2}};
  for (const Row& r : rows) {
    auto d = codec::AudioDecoder::create(r.name, r.params);
    ASSERT_TRUE(d) << r.name;
    std::vector<int16_t> out(r.room + 16, 0x5A5A);
    EXPECT_EQ(d->decode(in.data(), in.size(), out.data(), r.room), r.expected) << r.name;
    for (size_t i = r.room; i < out.size(); ++i) ASSERT_EQ(out[i], 0x5A5A) << r.name << " wrote past the room";
  }
}

// The WAV block entries are the block decoders; the DVI entry differs from the WAV one only in
// its step product.
TEST(AudioCodecs, ImaEntriesShareOneDecoder) {
  auto blocks = codec::AudioDecoder::create("adpcm_ima_wav", {1, 4});
  const auto block = randomBytes(codec::kAdpcmBlock, 2);
  std::vector<uint8_t> b = block;
  b[2] = 20, b[3] = 0;  // step index 20
  std::vector<int16_t> direct(size_t(codec::imaSamplesPerBlock(1)));
  ASSERT_EQ(codec::decodeImaBlock(b.data(), 1, direct.data(), direct.size()), direct.size());
  EXPECT_EQ(decodeAll(*blocks, b), direct);

  // The products part where the step's low bits carry: (index 0, step 7, magnitude 1) gives 2
  // against 0 + 1.
  int differ = 0, pairs = 0;
  for (uint8_t index = 0; index <= 88; ++index) {
    for (uint8_t code = 0; code < 16; ++code, ++pairs) {
      codec::ImaState e{0, index, codec::ImaStepProduct::Exact}, s{0, index, codec::ImaStepProduct::ShiftAdd};
      differ += codec::imaDecodeSample(e, code) != codec::imaDecodeSample(s, code);
    }
  }
  codec::ImaState e{0, 0, codec::ImaStepProduct::Exact}, s{0, 0, codec::ImaStepProduct::ShiftAdd};
  EXPECT_EQ(codec::imaDecodeSample(e, 1), 2);
  EXPECT_EQ(codec::imaDecodeSample(s, 1), 1);
  EXPECT_GT(differ, 0);
  EXPECT_LT(differ, pairs);
}

}  // namespace
