// Converts a picture in any of the renderer's input layouts to 32-bit BGRX at a chosen size.
#pragma once

#include <cstdint>

#include "media/media_types.h"

struct SwsContext;

namespace media {

struct PictureLayout {
  int format = -1;  // AVPixelFormat
  int width = 0, height = 0;
  bool bottomUp = false;
  bool swapChroma = false;  // YV12: V before U
  std::uint32_t size = 0;   // bytes one picture needs
};

// Fails (false) for types the renderer does not take.
[[nodiscard]] bool layoutOf(const MediaType& mt, PictureLayout* layout);

class PictureConverter {
 public:
  // Smooth: bicubic (snapshots, pictures kept); Fast: bilinear, for what is only shown and
  // replaced many times a second.
  enum class Scaling { Smooth, Fast };
  explicit PictureConverter(Scaling scaling = Scaling::Smooth) : scaling_(scaling) {}
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;
  ~PictureConverter();
  // dst rows top first; flipOut writes them bottom-up instead (for DIBs). The fourth byte of
  // every pixel written is 0xFF.
  [[nodiscard]] bool convert(const PictureLayout& in, const std::uint8_t* src, std::uint32_t srcLength, int dstWidth,
                             int dstHeight, std::uint8_t* dst, int dstStride, bool flipOut);

 private:
  struct Key {
    int width = 0, height = 0, format = -1, dstWidth = 0, dstHeight = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  SwsContext* sws_ = nullptr;
  Key key_;
  Scaling scaling_;
};

}  // namespace media
