#pragma once
// Continuous capture (the DirectSound capture buffer idea): once started, sound is recorded
// without pause into a ring of fixed-size blocks; the reader waits for filled blocks and takes
// whole blocks. When the reader falls behind, the oldest blocks are overwritten.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "audio/pcm_format.h"
#include "audio/result.h"
#include "win/worker.h"

namespace audio {

class CaptureStream {
 public:
  CaptureStream() = default;
  ~CaptureStream() { (void)stop(); }  // not open: nothing to stop
  CaptureStream(const CaptureStream&) = delete;
  CaptureStream& operator=(const CaptureStream&) = delete;

  // blockBytes: whole frames; blockCount: ring size (at least 2).
  [[nodiscard]] int start(const PcmFormat& format, uint32_t blockBytes, uint32_t blockCount);
  // Waits up to timeoutMs for a filled block; the bytes ready (whole blocks).
  size_t waitReady(int timeoutMs);
  // Copies whole ready blocks, at most maxBytes; the bytes copied.
  size_t read(uint8_t* out, size_t maxBytes);
  // Blocks lost because the reader fell behind.
  uint64_t overruns() const;
  [[nodiscard]] int stop();
  bool running() const { return shared_ != nullptr; }

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  win::Worker thread_{"zpt-capture"};
};

}  // namespace audio
