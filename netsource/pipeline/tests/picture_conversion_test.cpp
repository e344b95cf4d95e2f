// Conversions against a reference written from the integer rule, one pixel at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "netsource/pipeline/picture_conversion.h"
#include "netsource/pipeline/video_output_format.h"

using namespace pipeline;

namespace {

struct Picture {
  std::uint32_t w, h;
  std::vector<std::uint8_t> y, u, v;
  YuvPlanes planes() const { return YuvPlanes{y.data(), u.data(), v.data(), w, w / 2, w, h}; }
};

Picture randomPicture(std::uint32_t w, std::uint32_t h, unsigned seed) {
  std::mt19937 rng(seed);
  Picture p{w, h, std::vector<std::uint8_t>(w * h), std::vector<std::uint8_t>(w * h / 4),
            std::vector<std::uint8_t>(w * h / 4)};
  for (auto* plane : {&p.y, &p.u, &p.v})
    for (auto& b : *plane) b = std::uint8_t(rng());
  // Extremes that clamp.
  p.y[0] = 0, p.u[0] = 255, p.v[0] = 255;
  p.y[1] = 255;
  return p;
}

int clampRef(long v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); }
// Floor division, as an arithmetic shift of a negative value gives.
long shift8(long v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

void referenceRgb(int y, int u, int v, int* r, int* g, int* b) {
  *r = clampRef(shift8(298L * y + 409L * v - 56992));
  *g = clampRef(shift8(298L * y - 100L * u - 208L * v + 34784));
  *b = clampRef(shift8(298L * y + 516L * u - 70688));
}

std::vector<std::uint8_t> reference(const Picture& p, std::uint32_t code) {
  std::vector<std::uint8_t> out;
  const std::uint32_t base = code & ~outfmt::kBottomUp;
  auto Y = [&](std::uint32_t x, std::uint32_t r) { return p.y[r * p.w + x]; };
  auto U = [&](std::uint32_t x, std::uint32_t r) { return p.u[(r / 2) * (p.w / 2) + x / 2]; };
  auto V = [&](std::uint32_t x, std::uint32_t r) { return p.v[(r / 2) * (p.w / 2) + x / 2]; };
  if (base == outfmt::kYV12) {
    out.insert(out.end(), p.y.begin(), p.y.end());
    out.insert(out.end(), p.v.begin(), p.v.end());
    out.insert(out.end(), p.u.begin(), p.u.end());
    return out;
  }
  for (std::uint32_t rr = 0; rr < p.h; ++rr) {
    const std::uint32_t r = (code & outfmt::kBottomUp) ? p.h - 1 - rr : rr;
    for (std::uint32_t x = 0; x < p.w; ++x) {
      if (base == outfmt::kYUY2 || base == outfmt::kUYVY) {
        if (x % 2) continue;
        if (base == outfmt::kYUY2) out.insert(out.end(), {Y(x, r), U(x, r), Y(x + 1, r), V(x, r)});
        else out.insert(out.end(), {U(x, r), Y(x, r), V(x, r), Y(x + 1, r)});
        continue;
      }
      int R, G, B;
      referenceRgb(Y(x, r), U(x, r), V(x, r), &R, &G, &B);
      if (base == outfmt::kRGB32) out.insert(out.end(), {std::uint8_t(B), std::uint8_t(G), std::uint8_t(R), 0});
      if (base == outfmt::kRGB24) out.insert(out.end(), {std::uint8_t(B), std::uint8_t(G), std::uint8_t(R)});
      if (base == outfmt::kRGB565 || base == outfmt::kRGB555) {
        const unsigned word =
            base == outfmt::kRGB565 ? (R / 8) * 2048 + (G / 4) * 32 + B / 8 : (R / 8) * 1024 + (G / 8) * 32 + B / 8;
        out.insert(out.end(), {std::uint8_t(word & 0xFF), std::uint8_t(word >> 8)});
      }
    }
  }
  return out;
}

}  // namespace

TEST(PictureConversion, EveryOfferedFormatEqualsTheScalarReference) {
  const std::uint32_t codes[] = {outfmt::kYUY2,
                                 outfmt::kUYVY,
                                 outfmt::kYV12,
                                 outfmt::kRGB32,
                                 outfmt::kRGB24,
                                 outfmt::kRGB565,
                                 outfmt::kRGB555,
                                 outfmt::kRGB32 | outfmt::kBottomUp,
                                 outfmt::kRGB24 | outfmt::kBottomUp};
  // Widths below, at and past the packed formats' sixteen-pixel blocks, with and without a rest.
  const std::uint32_t sizes[][2] = {{36, 10}, {2, 2}, {14, 2}, {32, 4}, {706, 6}};
  for (const auto& size : sizes) {
    const Picture p = randomPicture(size[0], size[1], 7 + size[0]);
    for (std::uint32_t code : codes) {
      SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " code " << code);
      std::vector<std::uint8_t> out(pictureLength(code, p.w, p.h));
      ASSERT_GT(out.size(), 0u);
      ASSERT_EQ(convertPicture(p.planes(), code, out.data(), out.size()), out.size());
      EXPECT_EQ(out, reference(p, code));
    }
  }
}

TEST(PictureConversion, PlanarLengthIsThreeHalvesOfTheArea) {
  EXPECT_EQ(pictureLength(outfmt::kYV12, 704, 480), 704u * 480 * 3 / 2);
  EXPECT_EQ(pictureLength(outfmt::kI420a, 704, 480), 704u * 480 * 3 / 2);
  EXPECT_EQ(pictureLength(0x12345, 704, 480), 0u);
}

TEST(PictureConversion, RefusesWhatDoesNotFitAndWritesNothing) {
  const Picture p = randomPicture(16, 8, 1);
  std::vector<std::uint8_t> out(16 * 8 * 4 - 1, 0xAB);
  EXPECT_EQ(convertPicture(p.planes(), outfmt::kRGB32, out.data(), out.size()), 0u);
  for (auto b : out) ASSERT_EQ(b, 0xAB);
  EXPECT_EQ(convertPicture(p.planes(), 0x777, out.data(), out.size()), 0u);
}

TEST(PictureConversion, BlackAndWhiteMapToTheRangeEnds) {
  auto black = rgbFromYuv(16, 128, 128), white = rgbFromYuv(235, 128, 128);
  EXPECT_EQ(black.r, 0);
  EXPECT_EQ(black.g, 0);
  EXPECT_EQ(black.b, 0);
  EXPECT_EQ(white.r, 255);
  EXPECT_EQ(white.g, 255);
  EXPECT_EQ(white.b, 255);
}

// Every luma, blue and red value together, into a buffer that is not word aligned.
TEST(PictureConversion, Rgb32EqualsTheRuleForEveryColour) {
  const std::uint32_t w = 512, h = 512;
  Picture p{w, h, std::vector<std::uint8_t>(w * h), std::vector<std::uint8_t>(w * h / 4),
            std::vector<std::uint8_t>(w * h / 4)};
  for (std::uint32_t r = 0; r < h; ++r)
    for (std::uint32_t x = 0; x < w; ++x) p.y[r * w + x] = std::uint8_t(x % 2 ? 255 - x / 2 : x / 2);
  for (std::uint32_t k = 0; k < h / 2; ++k)
    for (std::uint32_t c = 0; c < w / 2; ++c) p.u[k * (w / 2) + c] = std::uint8_t(k);
  std::vector<std::uint8_t> out(std::size_t(w) * h * 4 + 1);
  for (int v = 0; v < 256; ++v) {
    std::fill(p.v.begin(), p.v.end(), std::uint8_t(v));
    ASSERT_EQ(convertPicture(p.planes(), outfmt::kRGB32, out.data() + 1, out.size() - 1), out.size() - 1);
    for (std::uint32_t r = 0; r < h; ++r) {
      for (std::uint32_t x = 0; x < w; ++x) {
        int R, G, B;
        referenceRgb(p.y[r * w + x], int(r / 2), v, &R, &G, &B);
        const std::uint8_t* o = out.data() + 1 + (std::size_t(r) * w + x) * 4;
        if (o[0] != B || o[1] != G || o[2] != R || o[3] != 0)
          FAIL() << "y " << int(p.y[r * w + x]) << " u " << r / 2 << " v " << v;
      }
    }
  }
}
