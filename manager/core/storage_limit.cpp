#include "manager/core/storage_limit.h"

#include "win/drive_map.h"

namespace mgr {

int ClampStorageLimitIndex(int index) {
  if (index < 0) return 0;
  return index > kMaxStorageLimitIndex ? kMaxStorageLimitIndex : index;
}

std::int64_t StorageFloorMegabytes(int index) {
  index = ClampStorageLimitIndex(index);
  return index == 0 ? 5120 : static_cast<std::int64_t>(index) * 10240;
}

int GetDiskSpace(const std::string& driveRoot, std::int64_t& freeMb, std::int64_t& totalMb, std::int64_t& usedMb,
                 int limitIndex) {
  win::DiskSpace space;
  if (win::drives()->diskFreeSpace(driveRoot, space) != win::ERROR_SUCCESS) return 0;
  freeMb = static_cast<std::int64_t>(space.freeToCaller >> 20);
  totalMb = static_cast<std::int64_t>(space.total >> 20);
  usedMb = totalMb - freeMb;
  return freeMb < StorageFloorMegabytes(limitIndex) ? -1 : 1;
}

}  // namespace mgr
