#pragma once
// One device of the sender's table, shared by the record and the thread that steps its session
// (so a thread that outlives a bounded stop never steps a freed session).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "netsource/netlib/device_info_block.h"
#include "netsource/netlib/qlv_api.h"

namespace sendaudio {

struct ServerEntry {
  std::string host;
  std::uint16_t port = 0;
  std::string id;
  std::string password;
  std::shared_ptr<QLVStreamSession> session;
  // Set once by the thread that saw the login reply, before the entry moves to a path.
  netlib::DeviceInfoBlock device;
  std::atomic<int> path{-1};  // TalkPath, -1 before the login reply
  std::atomic<int> login{0};  // 1 takes talk-back, 0 not yet, -1 refused or failed

  // The session streams and may upload.
  bool CanUpload() const;
};

// What one session step told about the login.
enum class LoginStep { Waiting, Accepted, TalkBackRefused, Failed };
LoginStep ClassifyLoginStep(int result);

// The session with the talk-back stream flag, and no relay alias (a direct login).
std::shared_ptr<QLVStreamSession> MakeTalkSession(const ServerEntry& server);

}  // namespace sendaudio
