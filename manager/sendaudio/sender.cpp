#include "sender.h"

#include <chrono>
#include <thread>

#include "talk_path.h"

namespace sendaudio {
namespace {

using Clock = std::chrono::steady_clock;

std::string Bounded(const char* text, std::size_t field) {
  if (text == nullptr) return {};
  std::string s(text);
  if (s.size() > field - 1) s.resize(field - 1);
  return s;
}

// The login reply, read on the thread that stepped the session, right after that step.
void TakeLoginReply(ServerEntry& s, LoginStep step) {
  s.device = s.session->results().deviceInfo;
  s.path = ChoosePath(s.device);
  if (step == LoginStep::TalkBackRefused) s.login = -1;
}

}  // namespace

Sender& Sender::Instance() {
  // Never destroyed: threads let go by a timed-out stop may still reach it at exit.
  static Sender* sender = new Sender();
  return *sender;
}

void Sender::Initialize() {
  bool open = false;
  {
    std::lock_guard lock(mutex_);
    open = initialised_;
  }
  if (open) Close();
  std::lock_guard lock(mutex_);
  servers_.clear();
  gate_ = std::make_shared<RunGate>();
  initialised_ = true;
}

int Sender::Push(const char* address, std::uint16_t port, const char* id, const char* password) {
  std::lock_guard lock(mutex_);
  if (!initialised_ || servers_.size() >= kMaxServers) return kFail;
  auto s = std::make_shared<ServerEntry>();
  s->host = Bounded(address, 1024);
  s->port = port;
  s->id = Bounded(id, 1024);
  s->password = Bounded(password, 1024);
  servers_.push_back(std::move(s));
  return 0;
}

int Sender::Connect() {
  std::vector<std::shared_ptr<ServerEntry>> fresh;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (!initialised_) return -1;
    generation = generation_;
    for (const auto& s : servers_) {
      if (s->session) continue;
      s->session = MakeTalkSession(*s);
      if (s->session) fresh.push_back(s);
      else s->login = -1;  // a text too long for the login
    }
  }
  // Every login steps side by side under one bound; a close ends the wait at once.
  std::vector<std::shared_ptr<ServerEntry>> waiting = fresh, late;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectBoundMs);
  while (!waiting.empty() && Clock::now() < deadline && generation_ == generation) {
    for (auto it = waiting.begin(); it != waiting.end();) {
      const LoginStep step = ClassifyLoginStep(QLV_StreamSessionStep((*it)->session.get()));
      if (step == LoginStep::Waiting) {
        ++it;
        continue;
      }
      if (step == LoginStep::Failed) late.push_back(*it);  // keeps trying in the watch
      else TakeLoginReply(**it, step);
      it = waiting.erase(it);
    }
    if (!waiting.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  late.insert(late.end(), waiting.begin(), waiting.end());

  std::lock_guard lock(mutex_);
  if (!initialised_ || generation_ != generation) return -1;
  for (const auto& s : fresh) {
    if (s->path < 0 || s->login != 0) continue;
    if (const int r = SetUpPathLocked(s); r != 0) return r;
    s->login = 1;
  }
  if (!late.empty()) {
    if (!StartWatchLocked()) return -1;
    for (const auto& s : late) watch_->Add(s);
  }
  for (const auto& s : servers_)
    if (s->login == 1) return 0;
  return -5;
}

int Sender::SetUpPathLocked(const std::shared_ptr<ServerEntry>& s) {
  if (s->path == kPathMp3) {
    if (!mp3_) {
      auto path = std::make_unique<Mp3Path>();
      if (const int r = path->Start(gate_); r != 0) return r;
      mp3_ = std::move(path);
    }
    mp3_->Add(s);
    return 0;
  }
  const int failure = s->path == kPathG726 ? -3 : -4;
  if (!voice_) {
    auto path = std::make_unique<VoicePath>();
    if (!path->Start(gate_)) return failure;
    voice_ = std::move(path);
  }
  return voice_->Add(s) ? 0 : failure;
}

bool Sender::StartWatchLocked() {
  if (watch_) return true;
  auto watch = std::make_unique<LoginWatch>();
  const std::uint64_t generation = generation_;
  if (!watch->Start([this, generation](std::shared_ptr<ServerEntry> s, LoginStep step) {
        TakeLoginReply(*s, step);
        Arrived(generation, s, step);
      }))
    return false;
  watch_ = std::move(watch);
  return true;
}

void Sender::Arrived(std::uint64_t generation, const std::shared_ptr<ServerEntry>& s, LoginStep step) {
  if (step != LoginStep::Accepted) return;
  std::lock_guard lock(mutex_);
  if (!initialised_ || generation_ != generation) return;
  s->login = SetUpPathLocked(s) == 0 ? 1 : -1;
}

int Sender::Start() {
  std::lock_guard lock(mutex_);
  if (!initialised_) return kFail;
  gate_->Set(true);
  return 0;
}

int Sender::Pause() {
  std::lock_guard lock(mutex_);
  if (!initialised_) return kFail;
  gate_->Set(false);
  return 0;
}

int Sender::Close() {
  ++generation_;  // a connect under way stops waiting for its logins
  std::unique_ptr<Mp3Path> mp3;
  std::unique_ptr<VoicePath> voice;
  std::unique_ptr<LoginWatch> watch;
  std::vector<std::shared_ptr<ServerEntry>> servers;
  {
    std::lock_guard lock(mutex_);
    if (!initialised_) return kFail;
    initialised_ = false;
    mp3 = std::move(mp3_);
    voice = std::move(voice_);
    watch = std::move(watch_);
    servers.swap(servers_);
    if (gate_) gate_->Set(false);
    gate_.reset();
  }
  // Threads first, then the sessions they stepped (each logs out as it goes).
  if (watch) watch->Stop();
  if (mp3) mp3->Stop();
  if (voice) voice->Stop();
  servers.clear();
  return 0;
}

int Sender::ServerCount() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(servers_.size());
}

int Sender::ServerState(int index, int* path, int* login) {
  std::lock_guard lock(mutex_);
  if (index < 0 || index >= static_cast<int>(servers_.size())) return kFail;
  if (path) *path = servers_[index]->path;
  if (login) *login = servers_[index]->login;
  return 0;
}

}  // namespace sendaudio
