#pragma once
// The free-space rule shared with the recording space keeper.
#include <cstdint>
#include <string>

namespace mgr {

// "storage limit" indexes the settings dialog offers: 0..3 = 5, 10, 20, 30 GB.
constexpr int kMaxStorageLimitIndex = 3;

int ClampStorageLimitIndex(int index);
// Floor in megabytes: 5120 for index 0, else index x 10240 (index clamped first).
std::int64_t StorageFloorMegabytes(int index);

// -1 short, 1 not short, 0 when the drive cannot be read (outputs then untouched).
int GetDiskSpace(const std::string& driveRoot, std::int64_t& freeMb, std::int64_t& totalMb, std::int64_t& usedMb,
                 int limitIndex);

}  // namespace mgr
