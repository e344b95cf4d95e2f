#include "netsource/pipeline/picture_conversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "netsource/pipeline/video_output_format.h"

namespace pipeline {

namespace {

// Sixteen pixels at a time where SSE2 is there (every x86-64): the packed formats are only an
// interleave of the planes, and the scalar loop cost a live view more than its decoding.
void packedRow(const YuvPlanes& in, std::uint32_t row, std::uint8_t* out, bool yFirst) {
  const std::uint8_t* y = in.y + std::size_t(row) * in.yStride;
  const std::uint8_t* u = in.u + std::size_t(row / 2) * in.uvStride;
  const std::uint8_t* v = in.v + std::size_t(row / 2) * in.uvStride;
  std::uint32_t x = 0;
#if defined(__SSE2__)
  for (; x + 16 <= in.width; x += 16, out += 32) {
    const __m128i ys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x));
    const __m128i us = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x / 2));
    const __m128i vs = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x / 2));
    const __m128i uv = _mm_unpacklo_epi8(us, vs);
    const __m128i lo = yFirst ? _mm_unpacklo_epi8(ys, uv) : _mm_unpacklo_epi8(uv, ys);
    const __m128i hi = yFirst ? _mm_unpackhi_epi8(ys, uv) : _mm_unpackhi_epi8(uv, ys);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), hi);
  }
#endif
  for (; x < in.width; x += 2) {
    const std::uint8_t cu = u[x / 2], cv = v[x / 2];
    if (yFirst) {
      out[0] = y[x], out[1] = cu, out[2] = y[x + 1], out[3] = cv;
    } else {
      out[0] = cu, out[1] = y[x], out[2] = cv, out[3] = y[x + 1];
    }
    out += 4;
  }
}

void copyPlane(const std::uint8_t* src, std::uint32_t stride, std::uint32_t w, std::uint32_t h, std::uint8_t* dst) {
  for (std::uint32_t r = 0; r < h; ++r) std::memcpy(dst + std::size_t(r) * w, src + std::size_t(r) * stride, w);
}

int clamp8(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The rule of rgbFromYuv with the chroma terms worked out once for the two pixels that share
// them; written so that the compiler can vectorise it.
struct ChromaTerms {
  int r, g, b;
  ChromaTerms(int u, int v) : r(409 * v - 56992), g(34784 - 100 * u - 208 * v), b(516 * u - 70688) {}
};

void rgb32Block(const std::uint8_t* __restrict y, const std::uint8_t* __restrict u, const std::uint8_t* __restrict v,
                std::uint32_t pairs, std::uint32_t* __restrict out) {
  for (std::uint32_t c = 0; c < pairs; ++c) {
    const ChromaTerms t(u[c], v[c]);
    const int l0 = 298 * y[2 * c], l1 = 298 * y[2 * c + 1];
    // Blue, green, red, 0 in memory order (little-endian words).
    out[2 * c] = std::uint32_t(clamp8((l0 + t.b) >> 8)) | std::uint32_t(clamp8((l0 + t.g) >> 8)) << 8 |
                 std::uint32_t(clamp8((l0 + t.r) >> 8)) << 16;
    out[2 * c + 1] = std::uint32_t(clamp8((l1 + t.b) >> 8)) | std::uint32_t(clamp8((l1 + t.g) >> 8)) << 8 |
                     std::uint32_t(clamp8((l1 + t.r) >> 8)) << 16;
  }
}

// In blocks through an aligned buffer: the output need not be aligned for words.
void rgb32Row(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, std::uint32_t width,
              std::uint8_t* out) {
  constexpr std::uint32_t kPairs = 64;
  alignas(32) std::uint32_t block[2 * kPairs];
  for (std::uint32_t c = 0; c < width / 2; c += kPairs) {
    const std::uint32_t n = std::min(kPairs, width / 2 - c);
    rgb32Block(y + 2 * c, u + c, v + c, n, block);
    std::memcpy(out + 8 * std::size_t(c), block, 8 * std::size_t(n));
  }
}

void rgb24Row(const std::uint8_t* __restrict y, const std::uint8_t* __restrict u, const std::uint8_t* __restrict v,
              std::uint32_t width, std::uint8_t* __restrict out) {
  for (std::uint32_t c = 0; c < width / 2; ++c) {
    const ChromaTerms t(u[c], v[c]);
    for (std::uint32_t k = 0; k < 2; ++k) {
      const int l = 298 * y[2 * c + k];
      std::uint8_t* o = out + 6 * c + 3 * k;
      o[0] = std::uint8_t(clamp8((l + t.b) >> 8));
      o[1] = std::uint8_t(clamp8((l + t.g) >> 8));
      o[2] = std::uint8_t(clamp8((l + t.r) >> 8));
    }
  }
}

void rgb16Row(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, std::uint32_t width, bool r565,
              std::uint8_t* out) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const Rgb p = rgbFromYuv(y[x], u[x / 2], v[x / 2]);
    const unsigned w = r565 ? unsigned(p.r >> 3) << 11 | unsigned(p.g >> 2) << 5 | unsigned(p.b >> 3)
                            : unsigned(p.r >> 3) << 10 | unsigned(p.g >> 3) << 5 | unsigned(p.b >> 3);
    out[0] = std::uint8_t(w), out[1] = std::uint8_t(w >> 8);
    out += 2;
  }
}

void rgbRow(const YuvPlanes& in, std::uint32_t row, std::uint32_t code, std::uint8_t* out) {
  const std::uint8_t* y = in.y + std::size_t(row) * in.yStride;
  const std::uint8_t* u = in.u + std::size_t(row / 2) * in.uvStride;
  const std::uint8_t* v = in.v + std::size_t(row / 2) * in.uvStride;
  if (code == outfmt::kRGB32) rgb32Row(y, u, v, in.width, out);
  else if (code == outfmt::kRGB24) rgb24Row(y, u, v, in.width, out);
  else rgb16Row(y, u, v, in.width, code == outfmt::kRGB565, out);
}

void flipRows(std::uint8_t* data, std::size_t rowBytes, std::uint32_t rows) {
  std::vector<std::uint8_t> tmp(rowBytes);
  for (std::uint32_t a = 0, b = rows - 1; a < b; ++a, --b) {
    std::uint8_t* ra = data + std::size_t(a) * rowBytes;
    std::uint8_t* rb = data + std::size_t(b) * rowBytes;
    std::memcpy(tmp.data(), ra, rowBytes);
    std::memcpy(ra, rb, rowBytes);
    std::memcpy(rb, tmp.data(), rowBytes);
  }
}

}  // namespace

Rgb rgbFromYuv(int y, int u, int v) {
  const ChromaTerms t(u, v);
  const int l = 298 * y;
  return Rgb{std::uint8_t(clamp8((l + t.r) >> 8)), std::uint8_t(clamp8((l + t.g) >> 8)),
             std::uint8_t(clamp8((l + t.b) >> 8))};
}

std::uint64_t pictureLength(std::uint32_t code, std::uint32_t width, std::uint32_t height) {
  const std::uint64_t area = std::uint64_t(width) * height;
  switch (code & ~outfmt::kBottomUp) {
    case outfmt::kI420a:
    case outfmt::kI420b:
    case outfmt::kYV12: return area * 3 / 2;
    case outfmt::kYUY2:
    case outfmt::kUYVY:
    case outfmt::kRGB555:
    case outfmt::kRGB565: return area * 2;
    case outfmt::kRGB24: return area * 3;
    case outfmt::kRGB32: return area * 4;
    default: return 0;
  }
}

std::size_t convertPicture(const YuvPlanes& in, std::uint32_t code, std::uint8_t* out, std::size_t capacity) {
  if (in.width == 0 || in.height == 0 || in.width % 2 || in.height % 2) return 0;
  const std::uint64_t length = pictureLength(code, in.width, in.height);
  if (length == 0 || length > capacity) return 0;
  const std::uint32_t base = code & ~outfmt::kBottomUp;
  const std::uint32_t w = in.width, h = in.height;
  const std::size_t area = std::size_t(w) * h;
  switch (base) {
    case outfmt::kYUY2:
    case outfmt::kUYVY:
      for (std::uint32_t r = 0; r < h; ++r) packedRow(in, r, out + std::size_t(r) * w * 2, base == outfmt::kYUY2);
      break;
    case outfmt::kYV12:
    case outfmt::kI420a:
    case outfmt::kI420b: {
      copyPlane(in.y, in.yStride, w, h, out);
      std::uint8_t* second = out + area;
      std::uint8_t* third = second + area / 4;
      const bool vFirst = base == outfmt::kYV12;
      copyPlane(vFirst ? in.v : in.u, in.uvStride, w / 2, h / 2, second);
      copyPlane(vFirst ? in.u : in.v, in.uvStride, w / 2, h / 2, third);
      break;
    }
    default: {
      const std::size_t rowBytes = std::size_t(length / h);
      for (std::uint32_t r = 0; r < h; ++r) rgbRow(in, r, base, out + r * rowBytes);
      if (code & outfmt::kBottomUp) flipRows(out, rowBytes, h);
      break;
    }
  }
  return std::size_t(length);
}

}  // namespace pipeline
