#pragma once
// The work behind the index scan dialog: runs one rebuild on a worker thread, reports its
// progress (0..100) and, when it is over, its result. The dialog shows text 2028 while it runs
// and text 2029 when the user tries to leave; the rebuild cannot be cut short.
//
// Everything the worker uses (parser, callbacks, result) is shared with it, so a job destroyed
// while the worker still runs (the bounded wait ran out) never frees anything under it.
#include <chrono>
#include <functional>
#include <memory>

#include "viewer/core/index_parser.h"
#include "win/worker.h"

namespace viewer {

inline constexpr int kTextScanWait = 2028;      // "Please wait for a while...."
inline constexpr int kTextScanCantQuit = 2029;  // "Please wait for a while...\n\nSorry, Can't quit."

class IndexScanJob {
 public:
  using Done = std::function<void(const RebuildResult&)>;

  IndexScanJob() = default;
  ~IndexScanJob();  // waits up to 3 s for the worker
  IndexScanJob(const IndexScanJob&) = delete;
  IndexScanJob& operator=(const IndexScanJob&) = delete;

  // Starts the rebuild of a parser whose index PrepareIndex opened; false when one runs already.
  bool start(std::shared_ptr<CParser> parser, ProgressSink progress, Done done);
  // Whether the worker has finished within the time.
  bool wait(std::chrono::milliseconds timeout);
  bool running() const;
  RebuildResult result() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  win::Worker worker_{"zpt-index-scan"};
};

}  // namespace viewer
