// Free-space queries that cannot hang the caller (GetDiskFreeSpaceEx on a drive that may not
// answer). A network or FUSE mount whose server is gone blocks statvfs for as long as it likes;
// here the query runs on a worker and the caller waits at most a bound, then hears
// ERROR_NOT_READY. While a query of a drive is still stuck, further queries of that drive answer
// ERROR_NOT_READY at once instead of piling up threads: one query per drive is in flight.
#pragma once

#include <string>

#include "win/drive_map.h"
#include "win/error.h"

namespace win {

constexpr int kDiskQueryBoundMs = 2000;

// As DriveMap::diskFreeSpace on the process-wide map, within timeoutMs.
[[nodiscard]] ErrorCode DiskFreeSpaceBounded(const std::string& path, DiskSpace& out,
                                             int timeoutMs = kDiskQueryBoundMs);

// Queries still running (stuck ones included); for tests.
int DiskQueriesInFlight();

}  // namespace win
