#pragma once
// The four-channel model's screen layout: four window positions, a scale and the
// picture-in-picture setting, 21 bytes packed.
#include <cstddef>
#include <cstdint>

namespace netlib {

inline constexpr std::size_t kScreenLayoutSize = 21;

struct ScreenLayoutBlock {
  std::uint32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  std::uint32_t scale = 0;
  std::uint8_t pip = 0;
  bool operator==(const ScreenLayoutBlock&) const = default;
};

void writeScreenLayout(const ScreenLayoutBlock& layout, std::uint8_t* out);
ScreenLayoutBlock readScreenLayout(const std::uint8_t* in);

}  // namespace netlib
