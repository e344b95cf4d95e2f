#pragma once
// The sender's program-wide record behind the SEND_ functions: the table of devices, the run
// switch, the capture paths and the watch over late logins.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "login_watch.h"
#include "mp3_path.h"
#include "run_gate.h"
#include "server_entry.h"
#include "voice_path.h"

namespace sendaudio {

constexpr int kFail = static_cast<int>(0x80004005u);  // E_FAIL
constexpr int kMaxServers = 16;
// SEND_Connect's one bound over all logins.
constexpr int kConnectBoundMs = 4000;

class Sender {
 public:
  static Sender& Instance();

  void Initialize();
  int Push(const char* address, std::uint16_t port, const char* id, const char* password);
  int Connect();
  int Start();
  int Pause();
  int Close();
  int ServerCount();
  int ServerState(int index, int* path, int* login);

 private:
  Sender() = default;
  // 0, or -2 (MP3 path), -3 (G.726 path), -4 (G.711 path).
  int SetUpPathLocked(const std::shared_ptr<ServerEntry>& server);
  void Arrived(std::uint64_t generation, const std::shared_ptr<ServerEntry>& server, LoginStep step);
  bool StartWatchLocked();

  std::mutex mutex_;
  bool initialised_ = false;
  // Changed by every close: a connect or a late login of an older record does nothing more.
  std::atomic<std::uint64_t> generation_{0};
  std::vector<std::shared_ptr<ServerEntry>> servers_;
  std::shared_ptr<RunGate> gate_;
  std::unique_ptr<Mp3Path> mp3_;
  std::unique_ptr<VoicePath> voice_;
  std::unique_ptr<LoginWatch> watch_;
};

}  // namespace sendaudio
