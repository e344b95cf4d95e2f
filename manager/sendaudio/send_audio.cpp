#include "send_audio.h"

#include "sender.h"
#include "win/export_guard.h"

using sendaudio::Sender;

namespace {
// No exception leaves an export: a call that cannot finish fails as E_FAIL.
template <class Body>
int guarded(const char* name, Body&& body) noexcept {
  return win::guardExport(name, sendaudio::kFail, sendaudio::kFail, body);
}
}  // namespace

extern "C" {

void SEND_GetVersion(int* major, int* minor, int* build, int* revision) noexcept {
  if (major) *major = 2;
  if (minor) *minor = 0;
  if (build) *build = 0;
  if (revision) *revision = 4;
}

void SEND_Inititalize() noexcept {
  (void)guarded("SEND_Inititalize", [] {  // the record stays unset: later calls say E_FAIL
    Sender::Instance().Initialize();
    return 0;
  });
}

int SEND_PushServer(const char* address, std::uint16_t port, const char* id, const char* password) noexcept {
  return guarded("SEND_PushServer", [&] { return Sender::Instance().Push(address, port, id, password); });
}

int SEND_Connect() noexcept {
  return guarded("SEND_Connect", [] { return Sender::Instance().Connect(); });
}
int SEND_Start() noexcept {
  return guarded("SEND_Start", [] { return Sender::Instance().Start(); });
}
int SEND_Pause() noexcept {
  return guarded("SEND_Pause", [] { return Sender::Instance().Pause(); });
}
int SEND_Close() noexcept {
  return guarded("SEND_Close", [] { return Sender::Instance().Close(); });
}
int SEND_GetServerCount() noexcept {
  return guarded("SEND_GetServerCount", [] { return Sender::Instance().ServerCount(); });
}

int SEND_GetServerState(int index, int* path, int* login) noexcept {
  return guarded("SEND_GetServerState", [&] { return Sender::Instance().ServerState(index, path, login); });
}

}  // extern "C"
