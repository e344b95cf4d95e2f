#include "manager/core/drive_space_view.h"

#include <algorithm>
#include <cstdio>

namespace mgr {

DriveSpaceView MakeDriveSpaceView(std::uint64_t freeMb, std::uint64_t totalMb) {
  DriveSpaceView v;
  char title[64];
  const double freeGb = static_cast<double>(freeMb) / 1024.0;
  if (freeGb >= 10.0) std::snprintf(title, sizeof title, "%.2f GB Available", freeGb);
  else std::snprintf(title, sizeof title, "%.3f MB Available", static_cast<double>(freeMb));
  v.title = title;
  if (totalMb == 0) return v;  // no ratio: nothing to draw
  freeMb = std::min(freeMb, totalMb);
  v.slices = true;
  v.freeSpan = static_cast<int>(static_cast<double>(freeMb) / static_cast<double>(totalMb) * 360.0);
  v.usedSpan = 360 - v.freeSpan;
  return v;
}

}  // namespace mgr
