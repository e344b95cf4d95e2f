#pragma once
// Rebuilds the event index of a recording from the recording itself (CParser): PrepareIndex
// decides whether the index beside the recording must be made anew and starts it;
// ParseMotionDetection walks the recording's frames and writes one record per frame with an
// event, then the header with the frame count. Records are written by the recorder's own index
// writer, so a rebuilt index is the one the recording would have had.
#include <cstdint>
#include <string>

#include "recording/event_index_writer.h"
#include "viewer/core/avi_event_walk.h"

namespace viewer {

enum class RebuildStatus {
  Rebuilt,
  Truncated,    // the recording ends inside a chunk; frames up to there are indexed
  NoRecording,  // the recording cannot be opened
  NotAvi,       // no AVI header or no movie list: the index stays header-only
  ReadError,
  IndexWriteFailed,  // the index could not be written whole
};

struct RebuildResult {
  RebuildStatus status = RebuildStatus::NoRecording;
  std::uint32_t frames = 0;
  std::uint32_t eventFrames = 0;
};

// Whether PrepareIndex of this recording would start a rebuild: its index is missing, or not a
// version-2 index with a frame count. Only looks (for many takes at once, from any thread).
bool indexRebuildDue(const std::string& folder, const std::string& name);

class CParser {
 public:
  // The recording: its folder and file name (the recording tree's name record).
  CParser(std::string folder, std::string name);
  ~CParser();
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  // 0 when a fresh index was started (created, header written) and a rebuild is due; 1 when
  // the index is fine (version 2 with a frame count) or cannot be made.
  int PrepareIndex();
  // The rebuild; progress in percent of the recording read.
  RebuildResult ParseMotionDetection(const ProgressSink& progress = {});
  // Closes an index that PrepareIndex started when no rebuild follows.
  void CloseIndex();

  bool indexOpen() const { return writer_.state() == recording::CEventIndexWriter::kStateOpen; }
  const std::string& recordingPath() const { return recording_; }
  const std::string& indexPath() const { return index_; }

 private:
  std::string recording_;
  std::string index_;
  recording::CEventIndexWriter writer_;
  bool eventLineWritten_ = false;
};

}  // namespace viewer
