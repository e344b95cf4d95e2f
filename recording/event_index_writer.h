#pragma once
// Writer of the event index beside a recording: a 33-byte header (version 2, frame count,
// zeros) and one 17-byte record (frame index, flags 0x01 digital input / 0x10 motion, zeros)
// per video frame that carried an event, in frame order.
//
// A record that cannot be written (full disk) stays pending with its own frame index and is
// written ahead of the next record, or at close; a torn record is cut off first, so the file
// only ever holds whole records in frame order. At most kMaxPending records wait; events past
// that are counted in droppedRecords() and lost.
#include <cstddef>
#include <cstdint>
#include <string>

#include "recording/event_index_format.h"
#include "win/error.h"

namespace recording {

class CEventIndexWriter {
 public:
  static constexpr int kStateOpen = 1;
  static constexpr int kStateClosed = 2;
  static constexpr std::size_t kMaxPending = 64;

  CEventIndexWriter() = default;
  ~CEventIndexWriter();
  CEventIndexWriter(const CEventIndexWriter&) = delete;
  CEventIndexWriter& operator=(const CEventIndexWriter&) = delete;

  // Closes an open file first, then creates path (replacing a file nobody writes) under the
  // writer's exclusive lock. 0; -1 null path; -2 creation failed (lastError()).
  int open(const char* path);
  // One call per video frame written to the recording, with its event marks (0x08 digital
  // input, 0x20 and above motion). 0; -1 not open; -2 a record could not be written and waits.
  int writeFrame(std::uint8_t eventMarks);
  // Writes what waits, rewrites the header with the frame count and closes. 0; -1 not open;
  // -2 a write failed (the file still holds whole records only).
  int close();
  int state() const { return state_; }

  std::uint32_t frameCount() const { return frameCount_; }
  std::size_t pendingRecords() const { return pendingCount_; }
  std::uint32_t droppedRecords() const { return dropped_; }
  win::ErrorCode lastError() const { return lastError_; }

 private:
  struct Pending {
    std::uint32_t frame;
    std::uint8_t flags;
  };
  bool writeRecord(const Pending& p);
  bool flushPending();
  bool writeHeader(std::uint32_t count);

  int fd_ = -1;
  int state_ = kStateClosed;
  std::uint32_t frameCount_ = 0;
  std::uint64_t end_ = 0;  // end of the last whole record
  Pending pending_[kMaxPending] = {};
  std::size_t pendingCount_ = 0;
  std::uint32_t dropped_ = 0;
  win::ErrorCode lastError_ = win::ERROR_SUCCESS;
};

}  // namespace recording
