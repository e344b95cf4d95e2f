#include "bytes/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

static_assert(bytes::fourcc("RIFF") == 0x46464952u);
static_assert(bytes::load32(std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}.data()) == 0x12345678u);

TEST(LittleEndian, FixedLayoutsRoundTripWithTheLowByteFirst) {
  std::uint8_t b[14] = {};
  bytes::store16(b, 0xBEEF);
  bytes::store32(b + 2, 0x89ABCDEFu);
  bytes::store64(b + 6, 0x0102030405060708ull);
  const std::uint8_t expected[14] = {0xEF, 0xBE, 0xEF, 0xCD, 0xAB, 0x89, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(0, std::memcmp(b, expected, sizeof b));
  EXPECT_EQ(bytes::load16(b), 0xBEEF);
  EXPECT_EQ(bytes::load32(b + 2), 0x89ABCDEFu);
  EXPECT_EQ(bytes::load64(b + 6), 0x0102030405060708ull);
  std::vector<std::uint8_t> v;
  bytes::append16(v, 0xBEEF);
  bytes::append32(v, 0x89ABCDEFu);
  EXPECT_EQ(v, std::vector<std::uint8_t>(expected, expected + 6));
}

// A read past the end gives 0, reads nothing more and leaves the reader failed; a read that
// fits exactly at the end succeeds.
TEST(LittleEndian, ReaderNeverReadsPastItsEnd) {
  const std::uint8_t data[7] = {1, 0, 2, 0, 0, 0, 9};
  bytes::Reader r(data, sizeof data);
  EXPECT_EQ(r.u16(), 1);
  EXPECT_EQ(r.u32(), 2u);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 1u);
  EXPECT_EQ(r.u16(), 0);  // one byte left: refused
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.u8(), 0);  // the failure sticks, even for what would fit
  std::uint8_t out[1] = {0x55};
  EXPECT_FALSE(r.copy(out, 1));
  EXPECT_EQ(out[0], 0x55);

  bytes::Reader s(data, sizeof data);
  EXPECT_TRUE(s.seek(6));
  EXPECT_EQ(s.u8(), 9);
  EXPECT_TRUE(s.ok());
  EXPECT_FALSE(s.seek(8));
  bytes::Reader huge(data, sizeof data);
  EXPECT_FALSE(huge.skip(SIZE_MAX));  // no wrap-around of the offset
  bytes::Reader none(nullptr, 100);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.u32(), 0u);
}

TEST(LittleEndian, WriterStaysInsideItsRoom) {
  std::uint8_t b[6] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  bytes::Writer w(b, 5);
  EXPECT_TRUE(w.u32(0x04030201u));
  EXPECT_FALSE(w.u16(0xFFFF));  // one byte of room left
  EXPECT_FALSE(w.ok());
  EXPECT_FALSE(w.u8(0xFF));
  const std::uint8_t expected[6] = {1, 2, 3, 4, 0xAA, 0xAA};
  EXPECT_EQ(0, std::memcmp(b, expected, sizeof b));
  bytes::Writer z(b, 6);
  EXPECT_TRUE(z.zeros(6));
  EXPECT_FALSE(z.zeros(1));
  EXPECT_EQ(b[5], 0);
}

}  // namespace
