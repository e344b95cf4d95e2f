#include "win/disk_space_query.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "win/worker.h"

namespace win {
namespace {

struct Query {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  ErrorCode result = ERROR_NOT_READY;
  DiskSpace space;
  Worker worker{"diskspace"};
};

struct InFlight {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Query>> queries;  // by drive (or native path)
};

// Never destroyed: a stuck query's thread may finish while the process ends.
InFlight& inFlight() {
  static InFlight* f = new InFlight;
  return *f;
}

std::string DriveKey(const std::string& path, const std::string& native) {
  if (path.size() >= 2 && path[1] == ':')
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))));
  return native;
}

void Run(const std::shared_ptr<Query>& q, const std::string& key, const std::string& native) {
  struct statvfs vfs {};
  const bool ok = statvfs(native.c_str(), &vfs) == 0;
  const int err = errno;
  {
    // Out of the table first, so a caller woken below may ask again at once.
    std::lock_guard lock(inFlight().mutex);
    auto it = inFlight().queries.find(key);
    if (it != inFlight().queries.end() && it->second == q) inFlight().queries.erase(it);
  }
  {
    std::lock_guard lock(q->mutex);
    q->result = ok ? ERROR_SUCCESS : errorFromErrno(err);
    if (ok) {
      q->space.freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
      q->space.total = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
      q->space.totalFree = static_cast<std::uint64_t>(vfs.f_bfree) * vfs.f_frsize;
    }
    q->done = true;
  }
  q->changed.notify_all();
}

}  // namespace

ErrorCode DiskFreeSpaceBounded(const std::string& path, DiskSpace& out, int timeoutMs) {
  std::string native;
  if (ErrorCode e = drives()->toNative(path, native); e != ERROR_SUCCESS) return e;
  const std::string key = DriveKey(path, native);
  auto q = std::make_shared<Query>();
  {
    std::lock_guard lock(inFlight().mutex);
    auto [it, fresh] = inFlight().queries.emplace(key, q);
    if (!fresh) return ERROR_NOT_READY;  // the last query of this drive has not come back
  }
  // The thread holds the query; a caller that gives up leaves it to the thread.
  if (!q->worker.Start([q, key, native](const StopToken&) { Run(q, key, native); })) {
    std::lock_guard lock(inFlight().mutex);
    inFlight().queries.erase(key);
    return ERROR_NOT_READY;
  }
  std::unique_lock lock(q->mutex);
  if (!q->changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [&] { return q->done; }))
    return ERROR_NOT_READY;
  if (q->result == ERROR_SUCCESS) out = q->space;
  return q->result;
}

int DiskQueriesInFlight() {
  std::lock_guard lock(inFlight().mutex);
  return static_cast<int>(inFlight().queries.size());
}

}  // namespace win
