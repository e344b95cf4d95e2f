#pragma once
// One recording drive: while its free space is below the floor, deletes final recordings
// (".avi" with its ".idx") from the oldest day folder on, oldest start first, and removes the
// folders they leave empty. Nothing else is ever deleted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "spacekeeper/recording_scan.h"

namespace keeper {

// Free megabytes of a drive, nullopt when they cannot be read.
using FreeSpaceFn = std::function<std::optional<std::int64_t>(const std::string& root)>;

std::optional<std::int64_t> FreeMegabytes(const std::string& root);

class RecordingDeleter {
 public:
  enum class Result {
    Enough,       // free space at or above the floor
    Stopped,      // a manager event was seen
    Unreadable,   // free space could not be read: nothing is deleted on a guess
    NothingLeft,  // a whole pass found nothing more to delete
  };

  // root: "X:\"; recordingRoot: native path of the drive's recording folder.
  RecordingDeleter(std::string root, std::string recordingRoot, std::int64_t floorMb, StopCheck stop,
                   FreeSpaceFn freeSpace = FreeMegabytes);

  Result Serve();
  int deletedFiles() const { return deletedFiles_; }

 private:
  // Deletes one file of folder unless a writer holds it or it is read-only.
  bool DeleteFileIn(const std::string& folder, const std::string& name);
  void TidyFolder(const DayFolder& day);

  std::string root_, recordingRoot_;
  std::int64_t floorMb_;
  StopCheck stop_;
  FreeSpaceFn freeSpace_;
  int deletedFiles_ = 0;
};

}  // namespace keeper
