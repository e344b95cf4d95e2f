// Store of the named kernel objects (events, mutexes) shared between the
// processes of one user. Every object is a small file in a private per-user
// folder; each open handle holds a shared flock on it, so an object exists
// exactly while some live process holds a handle, and the kernel drops the
// locks of a crashed process. Create, open and close are serialised by a
// guard flock on the folder, which the kernel also drops on a crash.
#pragma once

#include <string>

#include "win/error.h"

namespace win::detail {

enum class ObjectKind : char { AutoEvent = 'A', ManualEvent = 'M', Mutex = 'X' };

struct ObjectHandle {
  int metaFd = -1;  // the object file; shared flock while open
  int fifoFd = -1;  // events only: holds at most one byte while signalled
  std::string name;
  ObjectKind kind = ObjectKind::AutoEvent;
};

// Byte offsets inside the object file.
constexpr long kObjectOwnerPidOffset = 4;  // mutex: pid of the owner, 0 when released
constexpr long kObjectSetLockOffset = 8;   // events: byte locked while setting or resetting

// The per-user folder: /dev/shm/zpt-objects-<uid> (0700, ours), else
// $XDG_RUNTIME_DIR/zpt-objects, else /tmp/zpt-objects-<uid>.
[[nodiscard]] ErrorCode objectFolder(std::string& out);

// Creates (when create is true) or opens the object. existed tells whether a
// live object of that name was there already. An object of the other family
// (event vs mutex) under the same name gives ERROR_INVALID_HANDLE; opening an
// absent object gives ERROR_FILE_NOT_FOUND. ownIfNew takes a new mutex's
// ownership before any other process can see it.
[[nodiscard]] ErrorCode openObject(const std::string& name, ObjectKind kind, bool create, ObjectHandle& out,
                                   bool* existed, bool* createdNew, bool ownIfNew = false);

// The mutex owner lock (an open-file-description lock on byte 0): take
// without waiting, or release.
bool tryLockOwner(int metaFd);
void unlockOwner(int metaFd);

// Closes the handle; the last handle of an object removes its files.
void closeObject(ObjectHandle& handle);

}  // namespace win::detail
