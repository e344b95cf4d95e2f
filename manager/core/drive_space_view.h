#pragma once
// What the recording-options dialogs show of a drive's space: the pie's two slices and its
// title, from the free and total megabytes (bytes shifted right by 20).
#include <cstdint>
#include <string>

namespace mgr {

struct DriveSpaceView {
  bool slices = false;  // false when the total is 0: no slices are drawn
  int freeSpan = 0;     // whole degrees, free / total x 360
  int usedSpan = 0;     // the rest of 360
  std::string title;
};

// Title "%.2f GB Available" for 10 GB free or more, else "%.3f MB Available" with the free
// megabytes. A free figure above the total counts as the total.
DriveSpaceView MakeDriveSpaceView(std::uint64_t freeMb, std::uint64_t totalMb);

// The pie's slice colours and texts (COLORREF): free blue with white text, used magenta with
// black text.
constexpr std::uint32_t kFreeSliceColour = 0xFF0000;
constexpr std::uint32_t kFreeSliceText = 0xFFFFFF;
constexpr std::uint32_t kUsedSliceColour = 0xFF00FF;
constexpr std::uint32_t kUsedSliceText = 0x000000;

}  // namespace mgr
