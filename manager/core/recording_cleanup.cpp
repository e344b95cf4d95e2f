#include "manager/core/recording_cleanup.h"

#include <thread>
#include <vector>

#include "manager/core/recording_name.h"
#include "win/file_find.h"
#include "win/file_rules.h"

namespace mgr {
namespace {

bool Exists(const std::string& path) { return win::getFileAttributes(path) != win::INVALID_FILE_ATTRIBUTES; }

std::string WithoutExtension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

template <typename Op>
win::ErrorCode WithRetries(const RetryPolicy& policy, Op op) {
  win::ErrorCode e = win::ERROR_SUCCESS;
  for (int attempt = 0; attempt < std::max(1, policy.attempts); ++attempt) {
    if (attempt > 0) {
      if (policy.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(policy.pauseMs));
      if (policy.between && !policy.between()) break;
    }
    e = op();
    if (e == win::ERROR_SUCCESS || e == win::ERROR_ALREADY_EXISTS || e == win::ERROR_FILE_NOT_FOUND ||
        e == win::ERROR_PATH_NOT_FOUND)
      break;
  }
  return e;
}

}  // namespace

win::ErrorCode MoveWithRetries(const std::string& from, const std::string& to, const RetryPolicy& policy) {
  return WithRetries(policy, [&] { return win::moveFile(from, to); });
}

win::ErrorCode DeleteWithRetries(const std::string& path, const RetryPolicy& policy) {
  return WithRetries(policy, [&] { return win::deleteFile(path); });
}

bool FinaliseRecording(const std::string& base, std::time_t end, const RetryPolicy& policy) {
  win::ErrorCode e = MoveWithRetries(base + ".tmp", RecordingFileName(base, end, ".avi"), policy);
  if (Exists(base + ".idx")) MoveWithRetries(base + ".idx", RecordingFileName(base, end, ".idx"), policy);
  return e == win::ERROR_SUCCESS;
}

int DeleteShortRecordings(const std::string& path) {
  std::string folder = FolderOfPath(path);
  if (folder.empty()) return 0;
  std::vector<win::FindData> found;
  if (win::findFiles(folder + "*.avi", found) != win::ERROR_SUCCESS) return 0;
  int deleted = 0;
  for (const auto& f : found) {
    if (f.isDirectory() || f.size > kShortRecordingBytes) continue;
    if (win::deleteFile(folder + f.name) != win::ERROR_SUCCESS) continue;
    ++deleted;
    std::string index = folder + f.name.substr(0, f.name.size() - 3) + "idx";
    if (Exists(index)) (void)win::deleteFile(index);  // refused while written; goes with its folder
  }
  return deleted;
}

int DeleteStrayTemporaryFiles(const std::string& path) {
  std::string folder = FolderOfPath(path);
  if (folder.empty()) return 0;
  std::vector<win::FindData> found;
  if (win::findFiles(folder + "*.tmp", found) != win::ERROR_SUCCESS) return 0;
  int deleted = 0;
  const RetryPolicy retry{3, 1, {}};
  for (const auto& f : found) {
    if (f.isDirectory()) continue;
    std::string base = folder + WithoutExtension(f.name);
    std::string take = folder + f.name;
    std::time_t end = static_cast<std::time_t>(f.lastWriteSec);
    win::ErrorCode e = MoveWithRetries(take, RecordingFileName(base, end, ".avi"), retry);
    if (e == win::ERROR_SUCCESS) {
      if (Exists(base + ".idx")) MoveWithRetries(base + ".idx", RecordingFileName(base, end, ".idx"), retry);
      continue;
    }
    // A take its writer still holds is refused by the move (and would be by the delete).
    if (e == win::ERROR_ALREADY_EXISTS || e == win::ERROR_SHARING_VIOLATION) continue;
    if (win::deleteFile(take) != win::ERROR_SUCCESS) continue;
    ++deleted;
    if (Exists(base + ".idx")) (void)win::deleteFile(base + ".idx");  // refused while written; goes with its folder
  }
  return deleted;
}

}  // namespace mgr
