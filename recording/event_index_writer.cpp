#include "recording/event_index_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "recording/file_errors.h"
#include "win/file_rules.h"

namespace recording {
namespace {

bool pwriteAll(int fd, const std::uint8_t* data, std::size_t length, std::uint64_t offset, win::ErrorCode& error) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pwrite(fd, data + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = fileErrorFromErrno(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

CEventIndexWriter::~CEventIndexWriter() {
  if (state_ == kStateOpen) close();
}

bool CEventIndexWriter::writeHeader(std::uint32_t count) {
  std::uint8_t h[kEventIndexHeaderSize];
  writeEventIndexHeader(EventIndexHeader{kEventIndexVersion, count}, h);
  return pwriteAll(fd_, h, sizeof h, 0, lastError_);
}

int CEventIndexWriter::open(const char* path) {
  if (path == nullptr) return -1;
  if (state_ == kStateOpen) close();
  frameCount_ = 0;
  pendingCount_ = 0;
  dropped_ = 0;
  lastError_ = win::openExclusiveWriter(path, win::CreateMode::CreateAlways, fd_);
  if (lastError_ != win::ERROR_SUCCESS) return -2;
  if (!writeHeader(0)) {
    ::close(fd_);
    fd_ = -1;
    return -2;
  }
  end_ = kEventIndexHeaderSize;
  state_ = kStateOpen;
  return 0;
}

bool CEventIndexWriter::writeRecord(const Pending& p) {
  std::uint8_t r[kEventIndexRecordSize];
  writeEventIndexRecord(EventIndexRecord{p.frame, p.flags}, r);
  if (!pwriteAll(fd_, r, sizeof r, end_, lastError_)) {
    // A torn record would shift every later one: cut it off.
    if (::ftruncate(fd_, static_cast<off_t>(end_)) != 0) {
    }
    return false;
  }
  end_ += sizeof r;
  return true;
}

bool CEventIndexWriter::flushPending() {
  std::size_t done = 0;
  while (done < pendingCount_ && writeRecord(pending_[done])) ++done;
  std::memmove(pending_, pending_ + done, (pendingCount_ - done) * sizeof(Pending));
  pendingCount_ -= done;
  return pendingCount_ == 0;
}

int CEventIndexWriter::writeFrame(std::uint8_t eventMarks) {
  if (state_ != kStateOpen) return -1;
  const std::uint8_t flags = indexFlagsOf(eventMarks);
  const Pending record{frameCount_++, flags};
  const bool earlierWritten = pendingCount_ == 0 || flushPending();
  if (flags == 0) return earlierWritten ? 0 : -2;
  if (earlierWritten && writeRecord(record)) return 0;
  if (pendingCount_ < kMaxPending) {
    pending_[pendingCount_++] = record;
  } else {
    ++dropped_;
  }
  return -2;
}

int CEventIndexWriter::close() {
  if (state_ != kStateOpen) return -1;
  bool ok = flushPending();
  ok = writeHeader(frameCount_) && ok;
  if (::close(fd_) != 0 && ok) {
    lastError_ = fileErrorFromErrno(errno);
    ok = false;
  }
  fd_ = -1;
  state_ = kStateClosed;
  return ok ? 0 : -2;
}

}  // namespace recording
