#pragma once
// System error numbers of the recorder's files, beyond those of win/error.h.
#include "win/error.h"

namespace recording {

inline constexpr win::ErrorCode kErrorNetNameDeleted = 64;  // ERROR_NETNAME_DELETED
inline constexpr win::ErrorCode kErrorFileTooLarge = 223;   // ERROR_FILE_TOO_LARGE

// The Windows error for a failed write or create: errorFromErrno, plus the errors a share that
// went away gives on Linux (stale handle, lost connection) as a deleted network name.
win::ErrorCode fileErrorFromErrno(int err);

inline bool isDiskFull(win::ErrorCode e) { return e == win::ERROR_DISK_FULL || e == win::ERROR_HANDLE_DISK_FULL; }

}  // namespace recording
