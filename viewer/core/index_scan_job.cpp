#include "viewer/core/index_scan_job.h"

#include <condition_variable>
#include <mutex>

namespace viewer {

struct IndexScanJob::Shared {
  std::shared_ptr<CParser> parser;
  ProgressSink progress;
  Done done;
  mutable std::mutex mutex;
  std::condition_variable finished;
  bool over = false;
  RebuildResult result;
};

// The rebuild is not cut short (the dialog says so): the stop only bounds the wait.
IndexScanJob::~IndexScanJob() { worker_.Stop(std::chrono::seconds(3)); }

bool IndexScanJob::start(std::shared_ptr<CParser> parser, ProgressSink progress, Done done) {
  if (!parser || running()) return false;
  worker_.Stop(std::chrono::seconds(3));  // the last rebuild is over: its thread ends at once
  auto s = std::make_shared<Shared>();
  s->parser = std::move(parser);
  s->progress = std::move(progress);
  s->done = std::move(done);
  shared_ = s;
  const bool started = worker_.Start([s](const win::StopToken&) {
    const RebuildResult r = s->parser->ParseMotionDetection(s->progress);
    {
      std::lock_guard lock(s->mutex);
      s->result = r;
    }
    if (s->done) s->done(r);
    std::lock_guard lock(s->mutex);
    s->over = true;
    s->finished.notify_all();
  });
  if (!started) shared_.reset();
  return started;
}

bool IndexScanJob::wait(std::chrono::milliseconds timeout) {
  if (!shared_) return true;
  std::unique_lock lock(shared_->mutex);
  return shared_->finished.wait_for(lock, timeout, [&] { return shared_->over; });
}

bool IndexScanJob::running() const {
  if (!shared_) return false;
  std::lock_guard lock(shared_->mutex);
  return !shared_->over;
}

RebuildResult IndexScanJob::result() const {
  if (!shared_) return {};
  std::lock_guard lock(shared_->mutex);
  return shared_->result;
}

}  // namespace viewer
