#pragma once
// What the video pin agreed with the renderer: the picture format the decoder writes into.
#include <cstdint>

namespace pipeline {

namespace outfmt {
inline constexpr std::uint32_t kI420a = 1;  // planar 4:2:0, Y U V
inline constexpr std::uint32_t kI420b = 2;
inline constexpr std::uint32_t kYV12 = 4;  // planar 4:2:0, Y V U
inline constexpr std::uint32_t kYUY2 = 8;
inline constexpr std::uint32_t kUYVY = 0x10;
inline constexpr std::uint32_t kRGB32 = 0x100;
inline constexpr std::uint32_t kRGB24 = 0x200;
inline constexpr std::uint32_t kRGB555 = 0x400;
inline constexpr std::uint32_t kRGB565 = 0x800;
inline constexpr std::uint32_t kBottomUp = 0x80000000u;  // RGB rows stored last row first
}  // namespace outfmt

struct VideoOutputFormat {
  std::uint32_t code = 0;  // 0: not set (or a subtype nobody converts to)
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t lineLength = 0;  // bytes per row of the first plane
};

// Bytes of one picture of this format and size; 0 for a code that is not produced.
std::uint64_t pictureLength(std::uint32_t code, std::uint32_t width, std::uint32_t height);

}  // namespace pipeline
