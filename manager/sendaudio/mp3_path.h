#pragma once
// Path 0: the microphone at 11025 Hz from the continuous capture, MP3 on LAME, uploads of at
// least 512 bytes to every MP3 device (thread 1).
#include <cstdint>
#include <memory>

#include "roster.h"
#include "run_gate.h"
#include "win/worker.h"

namespace sendaudio {

class Mp3Path {
 public:
  static constexpr int kRate = 11025;
  static constexpr std::uint32_t kNotifyBytes = 2304;  // 1152 samples, LAME's frame
  static constexpr std::uint32_t kNotifyBlocks = 16;
  static constexpr std::size_t kSendThreshold = 512;

  Mp3Path();
  ~Mp3Path();
  // Capture, encoder and thread; 0, or -2 when the capture or the encoder cannot be set up.
  int Start(std::shared_ptr<RunGate> gate);
  void Add(std::shared_ptr<ServerEntry> server);
  // Ends the thread (bounded), the capture and the encoder (released once).
  void Stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
  win::Worker thread_{"talk-mp3"};
};

}  // namespace sendaudio
