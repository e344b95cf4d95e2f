#include "testing/pipe_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "testing/commands.h"

namespace zpt::test {

namespace {

constexpr int kChunkMs = 10;

}  // namespace

PipeSource::PipeSource(const PulseDaemon& daemon, std::uint32_t rate) : rate_(rate), fifo_(daemon.file("feed")) {
  const std::string load = daemon.env() + "pactl load-module module-pipe-source source_name=zptfeed file=" + fifo_ +
                           " format=s16le rate=" + std::to_string(rate) + " channels=1 >/dev/null 2>&1";
  if (run(load) != 0 || run(daemon.env() + "pactl set-default-source zptfeed >/dev/null 2>&1") != 0) {
    why_ = "module-pipe-source could not be loaded";
    return;
  }
  // The source holds the pipe open for reading, so this open does not wait.
  fd_ = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    why_ = "the source's pipe cannot be opened";
    return;
  }
  ok_ = true;
  thread_ = std::thread([this] { feed(); });
}

PipeSource::~PipeSource() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(fd_);
}

void PipeSource::play(const std::vector<std::int16_t>& samples) {
  std::lock_guard<std::mutex> lock(mutex_);
  pendingStarts_.push_back(queued_.size());
  queued_.insert(queued_.end(), samples.begin(), samples.end());
}

void PipeSource::drain(int extraMs) {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (queuedAt_ >= queued_.size()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kChunkMs));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(extraMs));
}

std::vector<std::int16_t> PipeSource::fed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fed_;
}

std::vector<std::size_t> PipeSource::starts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return starts_;
}

void PipeSource::feed() {
  const std::size_t chunk = rate_ * kChunkMs / 1000;
  auto due = std::chrono::steady_clock::now();
  std::vector<std::int16_t> out(chunk);
  while (!stop_) {
    std::size_t fromQueue = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (std::size_t i = 0; i < chunk; ++i) {
        const bool queued = queuedAt_ + i < queued_.size();
        out[i] = queued ? queued_[queuedAt_ + i] : 0;
        fromQueue += queued;
      }
    }
    // A chunk is smaller than the pipe's atomic size: it goes in whole or not at all (while
    // no one records, the source may leave its pipe full).
    if (::write(fd_, out.data(), chunk * 2) == static_cast<ssize_t>(chunk * 2)) {
      std::lock_guard<std::mutex> lock(mutex_);
      for (std::size_t i = 0; i < fromQueue; ++i) {
        if (!pendingStarts_.empty() && pendingStarts_.front() == queuedAt_ + i) {
          starts_.push_back(fed_.size() + i);
          pendingStarts_.erase(pendingStarts_.begin());
        }
      }
      queuedAt_ += fromQueue;
      fed_.insert(fed_.end(), out.begin(), out.end());
    }
    due += std::chrono::milliseconds(kChunkMs);
    std::this_thread::sleep_until(due);
  }
}

}  // namespace zpt::test
