// Windows error numbers returned by the platform layer. Callers compare them
// with the same names the original code used; 0 is success.
#pragma once

#include <cstdint>
#include <string>

namespace win {

using ErrorCode = std::uint32_t;

constexpr ErrorCode ERROR_SUCCESS = 0;
constexpr ErrorCode ERROR_INVALID_FUNCTION = 1;
constexpr ErrorCode ERROR_FILE_NOT_FOUND = 2;
constexpr ErrorCode ERROR_PATH_NOT_FOUND = 3;
constexpr ErrorCode ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr ErrorCode ERROR_ACCESS_DENIED = 5;
constexpr ErrorCode ERROR_INVALID_HANDLE = 6;
constexpr ErrorCode ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr ErrorCode ERROR_INVALID_DATA = 13;
constexpr ErrorCode ERROR_NOT_SAME_DEVICE = 17;
constexpr ErrorCode ERROR_NO_MORE_FILES = 18;
constexpr ErrorCode ERROR_WRITE_PROTECT = 19;
constexpr ErrorCode ERROR_NOT_READY = 21;
constexpr ErrorCode ERROR_SHARING_VIOLATION = 32;
constexpr ErrorCode ERROR_LOCK_VIOLATION = 33;
constexpr ErrorCode ERROR_HANDLE_DISK_FULL = 39;
constexpr ErrorCode ERROR_NOT_SUPPORTED = 50;
constexpr ErrorCode ERROR_FILE_EXISTS = 80;
constexpr ErrorCode ERROR_INVALID_PARAMETER = 87;
constexpr ErrorCode ERROR_BROKEN_PIPE = 109;
constexpr ErrorCode ERROR_BUFFER_OVERFLOW = 111;
constexpr ErrorCode ERROR_DISK_FULL = 112;
constexpr ErrorCode ERROR_INVALID_NAME = 123;
constexpr ErrorCode ERROR_MOD_NOT_FOUND = 126;
constexpr ErrorCode ERROR_PROC_NOT_FOUND = 127;
constexpr ErrorCode ERROR_DIR_NOT_EMPTY = 145;
constexpr ErrorCode ERROR_BUSY = 170;
constexpr ErrorCode ERROR_ALREADY_EXISTS = 183;
constexpr ErrorCode ERROR_BAD_EXE_FORMAT = 193;
constexpr ErrorCode ERROR_FILENAME_EXCED_RANGE = 206;
constexpr ErrorCode ERROR_DIRECTORY = 267;
constexpr ErrorCode ERROR_NOT_OWNER = 288;
constexpr ErrorCode ERROR_TIMEOUT = 1460;

// Results of the wait functions (WaitForSingleObject-like).
constexpr std::uint32_t WAIT_OBJECT_0 = 0;
constexpr std::uint32_t WAIT_ABANDONED = 0x80;
constexpr std::uint32_t WAIT_TIMEOUT = 258;
constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFFu;
constexpr std::uint32_t INFINITE = 0xFFFFFFFFu;

// Exit code reported while a process still runs.
constexpr std::uint32_t STILL_ACTIVE = 259;

// The Windows error that stands for a POSIX errno value.
[[nodiscard]] ErrorCode errorFromErrno(int err);

// Short English text for an error number ("The system cannot find the file specified.").
std::string errorText(ErrorCode code);

}  // namespace win
