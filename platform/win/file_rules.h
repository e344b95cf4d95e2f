// The Windows file-sharing rules that recordings rely on. Windows refuses to
// delete or rename a file that is open for writing; Linux does not. Writers of
// recordings and indexes therefore hold an exclusive advisory lock, and
// deleteFile / moveFile refuse a file whose lock is held.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

enum class CreateMode {
  CreateAlways,  // create or truncate (the truncation waits until the lock is ours)
  CreateNew,     // ERROR_FILE_EXISTS when it exists
  OpenAlways,    // open or create, keep the contents
  OpenExisting,  // ERROR_FILE_NOT_FOUND when absent
};

// Opens path for reading and writing and takes the writer's lock; a file that
// another writer holds gives ERROR_SHARING_VIOLATION. On success fd is an
// ordinary descriptor (close it to release the lock).
[[nodiscard]] ErrorCode openExclusiveWriter(const std::string& path, CreateMode mode, int& fd);

// Takes the writer's lock on a descriptor the caller opened itself;
// ERROR_SHARING_VIOLATION when another writer holds it.
[[nodiscard]] ErrorCode lockExclusive(int fd);

// DeleteFile: ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND (folder missing),
// ERROR_ACCESS_DENIED (a folder, or a read-only file), ERROR_SHARING_VIOLATION
// (a writer holds it).
[[nodiscard]] ErrorCode deleteFile(const std::string& path);

// deleteFile for a name inside a folder the caller holds open (dirFd): the same rules, and the
// name is never followed as a symbolic link (ERROR_ACCESS_DENIED), so a deleter that walks a
// tree cannot be led outside it.
[[nodiscard]] ErrorCode deleteFileAt(int dirFd, const std::string& name);

// MoveFile: renames a file or folder; never replaces an existing target
// (ERROR_ALREADY_EXISTS); refuses a file a writer holds, or a folder with such
// a file inside (ERROR_SHARING_VIOLATION); ERROR_NOT_SAME_DEVICE across filesystems.
[[nodiscard]] ErrorCode moveFile(const std::string& from, const std::string& to);

}  // namespace win
