#pragma once
// The devices whose login did not come within SEND_Connect's bound: their sessions keep trying
// (with the session's own back-off), and each that gets in is handed on to take its own path.
#include <functional>
#include <memory>

#include "roster.h"
#include "win/worker.h"

namespace sendaudio {

class LoginWatch {
 public:
  // Called on the watch's thread with a device whose login reply came (accepted or refused).
  using Arrived = std::function<void(std::shared_ptr<ServerEntry>, LoginStep)>;

  LoginWatch();
  ~LoginWatch();
  bool Start(Arrived arrived);
  void Add(std::shared_ptr<ServerEntry> server);
  void Stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
  win::Worker thread_{"talk-logins"};
};

}  // namespace sendaudio
