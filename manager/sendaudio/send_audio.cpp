#include "send_audio.h"

#include "sender.h"

using sendaudio::Sender;

extern "C" {

void SEND_GetVersion(int* major, int* minor, int* build, int* revision) {
  if (major) *major = 2;
  if (minor) *minor = 0;
  if (build) *build = 0;
  if (revision) *revision = 4;
}

void SEND_Inititalize() { Sender::Instance().Initialize(); }

int SEND_PushServer(const char* address, std::uint16_t port, const char* id, const char* password) {
  return Sender::Instance().Push(address, port, id, password);
}

int SEND_Connect() { return Sender::Instance().Connect(); }
int SEND_Start() { return Sender::Instance().Start(); }
int SEND_Pause() { return Sender::Instance().Pause(); }
int SEND_Close() { return Sender::Instance().Close(); }
int SEND_GetServerCount() { return Sender::Instance().ServerCount(); }

int SEND_GetServerState(int index, int* path, int* login) {
  return Sender::Instance().ServerState(index, path, login);
}

}  // extern "C"
