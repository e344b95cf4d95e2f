#pragma once
// Reading an event index: the 33-byte header (version 2, frame count) and its 17-byte records
// (frame index, flags 0x01 digital input / 0x10 motion). Damage is reported, never trusted: a
// torn last record is left out, and records outside the recording's frames are dropped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recording/event_index_format.h"
#include "viewer/core/event_span_list.h"

namespace viewer {

inline constexpr std::size_t kIndexHeaderSize = recording::kEventIndexHeaderSize;
inline constexpr std::size_t kIndexRecordSize = recording::kEventIndexRecordSize;
inline constexpr std::uint8_t kIndexVersion = recording::kEventIndexVersion;

enum class IndexReadStatus {
  Ok,
  CannotOpen,   // error holds the errno
  ShortHeader,  // fewer than 33 bytes
  BadVersion,   // not an index of ours (rebuild it)
  NoFrames,     // frame count 0: unclosed or empty recording
};

struct IndexRecord {
  std::uint32_t frame = 0;
  std::uint8_t flags = 0;
};

struct EventIndexContents {
  IndexReadStatus status = IndexReadStatus::CannotOpen;
  int error = 0;
  std::uint8_t version = 0;
  std::uint32_t frameCount = 0;
  std::vector<IndexRecord> records;
  std::size_t tornBytes = 0;       // bytes of a last record cut short
  std::size_t droppedRecords = 0;  // records naming a frame past the frame count
};

// Parses the bytes of an index file.
EventIndexContents parseEventIndex(const std::uint8_t* data, std::size_t size);
EventIndexContents readEventIndexFile(const std::string& path);

// The index beside a recording: its path up to the last dot of the file name, plus ".idx";
// empty when the name has no dot or too short a stem.
std::string indexPathFor(const std::string& recordingPath);

// Records in file order merged into spans: a record more than 5 frames after the previous one,
// or with other flags, starts a new span; otherwise it extends the current one. Sorted by start.
CEventSpanList mergeIntoSpans(const std::vector<IndexRecord>& records);

}  // namespace viewer
