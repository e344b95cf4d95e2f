#pragma once
// Walks the chunks of a recording and reports every video frame, in order, with its event
// marks: those of the "02ex" record after the frame (0xE0 motion, 0x08 digital input), and for
// an MJPEG frame those of the device's trailer after its end marker (0x02 digital input, 0x80
// motion, valid when its word at 9 is 1), given as the same marks. Every size is checked against
// the file; a file cut short ends the walk at its last whole chunk.
#include <cstdint>
#include <functional>

#include "viewer/core/byte_source.h"

namespace viewer {

enum class AviWalkStatus {
  Ok,
  Truncated,  // the file ends inside a chunk: frames up to there were reported
  NotAvi,     // no RIFF AVI header with "avih" in its first 128 bytes
  NoMovi,     // no movie list
  ReadError,
};

struct AviWalkResult {
  AviWalkStatus status = AviWalkStatus::NotAvi;
  std::uint32_t videoFrames = 0;
  std::uint32_t eventFrames = 0;
};

inline constexpr std::uint8_t kMarkMotion = 0xE0;
inline constexpr std::uint8_t kMarkDigitalInput = 0x08;

using FrameMarksSink = std::function<void(std::uint32_t frame, std::uint8_t marks)>;
using ProgressSink = std::function<void(int percent)>;

// Progress goes out in whole percent of the file, each value once, 100 at the end.
AviWalkResult walkAviFrames(ByteSource& file, const FrameMarksSink& frame, const ProgressSink& progress = {});

// Marks from the trailer of an MJPEG frame's last bytes (0 when there is none).
std::uint8_t mjpegTrailerMarks(const std::uint8_t* tail, std::size_t n);

}  // namespace viewer
