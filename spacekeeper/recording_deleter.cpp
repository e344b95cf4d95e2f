#include "spacekeeper/recording_deleter.h"

#include <fcntl.h>
#include <unistd.h>

#include "win/drive_map.h"
#include "win/file_rules.h"

namespace keeper {

std::optional<std::int64_t> FreeMegabytes(const std::string& root) {
  win::DiskSpace space;
  if (win::drives()->diskFreeSpace(root, space) != win::ERROR_SUCCESS) return std::nullopt;
  return static_cast<std::int64_t>(space.freeToCaller >> 20);
}

RecordingDeleter::RecordingDeleter(std::string root, std::string recordingRoot, std::int64_t floorMb, StopCheck stop,
                                   FreeSpaceFn freeSpace)
    : root_(std::move(root)),
      recordingRoot_(std::move(recordingRoot)),
      floorMb_(floorMb),
      stop_(std::move(stop)),
      freeSpace_(std::move(freeSpace)) {}

bool RecordingDeleter::DeleteFileIn(const std::string& folder, const std::string& name) {
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return false;
  // A file a writer holds, a read-only one or a link is left, as Windows would leave the first two.
  bool deleted = win::deleteFileAt(dirFd, name) == win::ERROR_SUCCESS;
  close(dirFd);
  if (deleted) ++deletedFiles_;
  return deleted;
}

// After a day folder's recordings are gone: their orphaned indexes go, and the day, month and
// year folders are removed once nothing at all is left in them.
void RecordingDeleter::TidyFolder(const DayFolder& day) {
  for (const auto& idx : ListOrphanIndexes(day.path)) DeleteFileIn(day.path, idx);
  std::string path = day.path;
  for (int level = 0; level < 3; ++level) {
    if (CountEntries(path) != 0) return;
    if (rmdir(path.c_str()) != 0) return;
    path = path.substr(0, path.rfind('/'));
  }
}

RecordingDeleter::Result RecordingDeleter::Serve() {
  auto free = freeSpace_(root_);
  if (!free) return Result::Unreadable;
  if (*free >= floorMb_) return Result::Enough;
  for (const DayFolder& day : ListDayFolders(recordingRoot_, stop_)) {
    if (stop_ && stop_()) return Result::Stopped;
    for (const RecordingEntry& rec : ListRecordings(day.path, stop_)) {
      if (stop_ && stop_()) return Result::Stopped;
      if (DeleteFileIn(day.path, rec.name)) DeleteFileIn(day.path, IndexNameOf(rec.name));
      free = freeSpace_(root_);
      if (!free) return Result::Unreadable;
      if (*free >= floorMb_) {
        TidyFolder(day);
        return Result::Enough;
      }
    }
    TidyFolder(day);
    free = freeSpace_(root_);
    if (!free) return Result::Unreadable;
    if (*free >= floorMb_) return Result::Enough;
  }
  return Result::NothingLeft;
}

}  // namespace keeper
