#pragma once
// A devsim --send-times file: "session frame_number monotonic_ns" per video frame sent.
#include <cstdint>
#include <string>
#include <vector>

struct SentFrame {
  std::uint32_t frameNumber = 0;
  std::int64_t ns = 0;
};

// The frames of the file's last session: the filter's streaming session logs in after its probe.
std::vector<SentFrame> streamingSessionFrames(const std::string& path);
