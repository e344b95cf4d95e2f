#pragma once
// Paths 1 to 3: the microphone at 8000 or 32000 Hz from the wave-in capture (one a rate), each
// buffer encoded once for every coding the devices at that rate take, each coding with its own
// encoder state and batch (thread 2).
#include <memory>

#include "run_gate.h"
#include "server_entry.h"
#include "win/worker.h"

namespace sendaudio {

class VoicePath {
 public:
  VoicePath();
  ~VoicePath();
  // The thread; false when it cannot be made.
  bool Start(std::shared_ptr<RunGate> gate);
  // Adds a device whose login reply is in; the capture of its rate is opened when it is the
  // first at that rate. False when that capture cannot be opened.
  bool Add(std::shared_ptr<ServerEntry> server);
  // Ends the thread (bounded) and every capture.
  void Stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
  win::Worker thread_{"talk-voice"};
};

}  // namespace sendaudio
