#include "server_entry.h"

#include "netsource/netlib/login_request.h"
#include "netsource/netlib/session_result.h"

namespace sendaudio {

bool ServerEntry::CanUpload() const {
  return session && session->state() == netlib::kStateStreaming &&
         (session->streamFlags() & netlib::stream_flag::kTalkBack) != 0;
}

LoginStep ClassifyLoginStep(int result) {
  if (result < 0) return LoginStep::Failed;  // -1..-5
  const auto word = static_cast<std::uint32_t>(result);
  if (netlib::result::errorOf(word) != 0) return LoginStep::Failed;
  switch (netlib::result::kindOf(word)) {
    case netlib::result::kLoginAccepted: return LoginStep::Accepted;
    case netlib::result::kLoginTalkBackRefused: return LoginStep::TalkBackRefused;
    default: return LoginStep::Waiting;
  }
}

std::shared_ptr<QLVStreamSession> MakeTalkSession(const ServerEntry& s) {
  QLVStreamSession* raw = QLV_CreateStreamSession(s.host.c_str(), s.port, nullptr, s.id.c_str(), s.password.c_str(),
                                                  netlib::stream_flag::kTalkBack);
  if (raw == nullptr) return nullptr;
  return std::shared_ptr<QLVStreamSession>(raw, [](QLVStreamSession* p) { QLV_DestroyStreamSession(p); });
}

}  // namespace sendaudio
