#pragma once
// The frame sizes of the stream protocol's resolution codes ("VRES"), as the simulator applies
// and logs them.
#include <cstdint>
#include <utility>

namespace devsim {

// 1 720 x 480, 2 704 x 480, 3 640 x 480, 4 352 x 240, 5 320 x 240, 8 1280 x 720, 14 1920 x 1080
// (the manager's seven sizes), or the packed width x 65536 + height; {0, 0} for any other code.
std::pair<int, int> sizeOfResolutionCode(std::uint32_t code);

}  // namespace devsim
