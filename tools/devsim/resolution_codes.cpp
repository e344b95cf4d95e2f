#include "resolution_codes.h"

namespace devsim {

std::pair<int, int> sizeOfResolutionCode(std::uint32_t code) {
  switch (code) {
    case 1: return {720, 480};
    case 2: return {704, 480};
    case 3: return {640, 480};
    case 4: return {352, 240};
    case 5: return {320, 240};
    case 8: return {1280, 720};
    case 14: return {1920, 1080};
    default: break;
  }
  const int w = static_cast<int>(code >> 16), h = static_cast<int>(code & 0xFFFF);
  if (code > 0xFFFF && w >= 16 && w <= 4096 && h >= 16 && h <= 4096 && w % 2 == 0 && h % 4 == 0) return {w, h};
  return {0, 0};
}

}  // namespace devsim
