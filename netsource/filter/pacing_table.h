#pragma once
// Wait times of the video pin, in ms, indexed by how many pictures are waiting (0..20): the
// fuller the queue, the faster the pin delivers.
#include <array>

namespace zpt {

using PacingTable = std::array<int, 21>;

PacingTable highRatePacing(int fps);  // fps above 10
PacingTable lowRatePacing(int fps);   // fps 1..10
// The table the filter chooses for a device rate.
PacingTable pacingFor(int fps);
bool usesLowRateTable(int fps);

// Frame steps taken for waiting are bounded: a jump in the device's numbers (a restart, a
// wrap) must not hold the pin for seconds.
inline constexpr int kMaxPacedStep = 8;
int pacedStep(long step);

}  // namespace zpt
