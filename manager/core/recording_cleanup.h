#pragma once
// Renames with retries, and the clean-up that follows every finalisation: short takes and
// left-over temporary files of one recording folder.
#include <ctime>
#include <functional>
#include <string>

#include "win/error.h"

namespace mgr {

struct RetryPolicy {
  int attempts = 1;
  int pauseMs = 0;
  // Called between attempts; false = the program is ending, give up.
  std::function<bool()> between;
};

// MoveFile with retries. Never replaces a target: an existing target or a missing source ends
// the retries at once.
win::ErrorCode MoveWithRetries(const std::string& from, const std::string& to, const RetryPolicy& policy);
win::ErrorCode DeleteWithRetries(const std::string& path, const RetryPolicy& policy);

// Renames base.tmp and base.idx to their final names with end time `end`; true when the
// recording got its final name.
bool FinaliseRecording(const std::string& base, std::time_t end, const RetryPolicy& policy);

constexpr unsigned long long kShortRecordingBytes = 131072;

// Deletes every final recording of at most 128 KB in the path's folder, with its index.
// Returns the number of recordings deleted.
int DeleteShortRecordings(const std::string& path);

// Left-over ".tmp" takes of the path's folder. A take still held by its writer is left alone
// with its index. Any other take is first given its final name again (end time = its last
// write); only when that fails, for a reason other than an existing final name, is it deleted
// with its index. Returns the number of takes deleted.
int DeleteStrayTemporaryFiles(const std::string& path);

}  // namespace mgr
