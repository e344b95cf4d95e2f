#pragma once
// File primitives of the settings stores (profile files, registry, key file): whole-file reads
// with a size cap, atomic replacement and a cross-process write lock on a folder.
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// Identity of one version of a file: a replaced file has a new inode, an edited one a new mtime
// or size.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  long long mtimeNs = 0;
  long long size = -1;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const struct stat& st);

enum class ReadResult { Ok, Missing, Failed, TooLarge };
// Reads the whole file; stamp describes the version read.
ReadResult ReadWholeFile(const std::string& path, std::string& out, FileStamp* stamp, std::size_t limit);

// Writes data to a new file in the same folder, flushes it to disk and renames it over path, so
// readers see either the old or the new content. A replaced file keeps its permission bits; a
// new one gets `mode` (less the umask). False, with errno set and path untouched, on failure.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view data, mode_t mode = 0666,
                                       FileStamp* written = nullptr);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config (home from $HOME, else the password database).
std::string UserConfigFolder();

// The file a write must replace: a path whose last part is a symbolic link names the link's
// target (so the link survives the atomic rename); any other path is returned unchanged.
std::string WriteTargetOf(const std::string& path);

// Folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
// Creates the folder and its missing parents with the given mode; true when it exists after.
[[nodiscard]] bool MakeFolders(const std::string& folder, mode_t mode);

// Exclusive advisory lock (flock) on the folder that holds a file: serialises read-modify-write
// of the stores in that folder between processes and between threads. Blocks until taken.
// Re-entrant within a thread, so an edit of one file may save another file of the same folder.
class FolderLock {
 public:
  explicit FolderLock(const std::string& fileInFolder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool locked() const { return state_ != nullptr; }

  struct State;  // per folder and process; opaque

 private:
  State* state_ = nullptr;
};

}  // namespace win
