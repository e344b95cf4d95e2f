#pragma once
// Finding recordings below a drive's recording folder: day folders by the dates in their names
// (YYYY\MM\DD), final recordings by the times in theirs. Symlinks are never followed and
// nothing but plain folders and files is looked at.
#include <functional>
#include <string>
#include <vector>

#include "manager/core/recording_name.h"

namespace keeper {

// Polled during long listings; true = stop now.
using StopCheck = std::function<bool()>;

struct DayFolder {
  int year = 0, month = 0, day = 0;
  std::string path;  // native
};

struct RecordingEntry {
  mgr::RecordingTime start;
  std::string name;  // the ".avi" file name
};

// Day folders below root (native path of the recording folder), oldest date first.
std::vector<DayFolder> ListDayFolders(const std::string& root, const StopCheck& stop);

// Final ".avi" recordings directly inside folder, oldest start first (equal starts by name).
std::vector<RecordingEntry> ListRecordings(const std::string& folder, const StopCheck& stop);

// Final ".idx" files of folder whose ".avi" is gone.
std::vector<std::string> ListOrphanIndexes(const std::string& folder);

// The ".idx" companion of a final ".avi" name.
std::string IndexNameOf(const std::string& aviName);

// Plain entries of a folder (no "." and ".."), symlinks included as entries; -1 when the
// folder cannot be read.
int CountEntries(const std::string& folder);

}  // namespace keeper
