#include "login_watch.h"

namespace sendaudio {

struct LoginWatch::State {
  Roster roster;
  Arrived arrived;
};

namespace {

constexpr auto kStepEvery = std::chrono::milliseconds(20);

void Run(LoginWatch::State& s, const win::StopToken& stop) {
  while (!stop.StopRequested()) {
    const auto pending = s.roster.Copy();
    if (pending.empty()) {
      stop.WaitFor(std::chrono::milliseconds(50));
      continue;
    }
    for (const auto& server : pending) {
      const LoginStep step = ClassifyLoginStep(QLV_StreamSessionStep(server->session.get()));
      if (step != LoginStep::Accepted && step != LoginStep::TalkBackRefused) continue;
      s.roster.Remove(server.get());
      s.arrived(server, step);
    }
    stop.WaitFor(kStepEvery);
  }
}

}  // namespace

LoginWatch::LoginWatch() = default;

LoginWatch::~LoginWatch() { Stop(); }

bool LoginWatch::Start(Arrived arrived) {
  if (state_) return true;
  auto s = std::make_shared<State>();
  s->arrived = std::move(arrived);
  if (!thread_.Start([s](const win::StopToken& stop) { Run(*s, stop); })) return false;
  state_ = s;
  return true;
}

void LoginWatch::Add(std::shared_ptr<ServerEntry> server) {
  if (!state_) return;
  state_->roster.Add(std::move(server));
}

void LoginWatch::Stop() {
  if (!state_) return;
  thread_.Stop(std::chrono::milliseconds(3000));
  state_.reset();
}

}  // namespace sendaudio
