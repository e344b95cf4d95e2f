#pragma once
// The texts the viewer's windows show, made from numbers: the clock, the free space, the speed
// bar's label and tooltip, a screen's time caption.
#include <cstdint>
#include <string>

namespace viewer {

// "2024-03-05 Tue PM 1:07:09": hours 0..11 as they are with AM, 12 as 12 and 13..23 as 1..11
// with PM.
std::string clockText(std::int64_t localSeconds);
// Below 2048 MiB "%.3f MB <free>", else "%.2f GB <free>" (MiB / 1024); bytes counted in whole MiB.
std::string freeSpaceText(std::uint64_t freeBytes, const std::string& freeWord);

// The speed bar: position 0..5 gives 0, 0.2 .. 1.0; 10, 15, 20, 25 give 4, 8, 12, 16; any
// other position 0.
double speedOfPosition(int position);
std::string speedLabel(double speed);                             // "%0.1f" below 1, "%d" from 1
std::string speedToolTip(const std::string& lead, double speed);  // "<lead> : 0.4" / "<lead> : 8"

// "%d:%.2d:%.2d" of the local time start + elapsed seconds.
std::string captionTimeText(std::int64_t startSeconds, std::int64_t elapsedSeconds);

}  // namespace viewer
