#include "netsource/netlib/qlv_api.h"

#include <cstring>

#include "credential/credential_block.h"
#include "credential/hex_text.h"
#include "netsource/netlib/fast_copy.h"
#include "netsource/netlib/tcp_connect.h"

using netlib::StreamSession;

QLVStreamSession* QLV_CreateStreamSession(const char* host, std::uint16_t port, const char* relayAlias,
                                          const char* user, const char* password, std::uint32_t streamFlags) {
  return QLV_CreateStreamSessionEx(host, port, 1, relayAlias, user, password, streamFlags);
}

QLVStreamSession* QLV_CreateStreamSessionEx(const char* host, std::uint16_t port, std::uint8_t channel,
                                            const char* relayAlias, const char* user, const char* password,
                                            std::uint32_t streamFlags) {
  return StreamSession::create(host, port, channel, relayAlias, user, password, streamFlags).release();
}

int QLV_DestroyStreamSession(QLVStreamSession* session) {
  delete session;
  return 0;
}

int QLV_CloseStreamSession(QLVStreamSession* session) { return session != nullptr ? session->close() : -1; }

int QLV_StreamSessionStep(QLVStreamSession* session) {
  return session != nullptr ? static_cast<int>(session->step()) : -1;
}

int QLV_WaitStreamSocket(QLVStreamSession* session, long seconds, long microseconds) {
  return session != nullptr ? session->waitSocket(seconds, microseconds) : -1;
}

int QLV_RecvStreamMsg(QLVStreamSession* session) { return session != nullptr ? session->receiveMessage() : -1; }

int QLV_SendLogin(QLVStreamSession* session) { return session != nullptr ? session->sendLogin() : -1; }

int QLV_SendLogout(QLVStreamSession* session) { return session != nullptr ? session->sendLogout() : -1; }

int QLV_SendKeepAlive(QLVStreamSession* session) { return session != nullptr ? session->sendKeepAlive() : -1; }

int QLV_SendControl(QLVStreamSession* session, const char command[4], const void* payload, std::size_t length) {
  if (session == nullptr || command == nullptr) return -1;
  return session->sendControl(netlib::readFourCC(reinterpret_cast<const std::uint8_t*>(command)), payload, length);
}

int QLV_SendAudio(QLVStreamSession* session, const void* data, std::size_t length) {
  return session != nullptr ? session->sendAudio(data, length) : -1;
}

int QLV_SendAudioEx(QLVStreamSession* session, const char codec[4], std::uint8_t channels, std::uint8_t bits,
                    std::uint16_t rateCode, const void* data, std::size_t length) {
  if (session == nullptr || codec == nullptr) return -1;
  return session->sendAudioEx(netlib::readFourCC(reinterpret_cast<const std::uint8_t*>(codec)), channels, bits,
                              rateCode, data, length);
}

int QLV_ASyncConnectTCPSocket(int* socket, const char* host, std::uint16_t port) {
  return netlib::asyncConnectTcp(socket, host, port);
}

int QLV_IsDottedIPv4(const char* text, std::size_t length) { return netlib::isDottedIPv4(text, length); }

void QLV_CloseTCPSocket(int socket) { netlib::closeTcpSocket(socket); }

void QLV_InitFastCopy() { netlib::initFastCopy(); }

void QLV_FastCopy(void* destination, const void* source, std::size_t length) {
  netlib::fastCopy(destination, source, length);
}

int QLV_MakeCredentialBlock(const char* password, std::uint8_t block[32], const std::uint8_t caller[14]) {
  if (block == nullptr) return -1;
  credential::Block b;
  if (credential::makeBlock(password, caller, b) != 0) return -1;
  std::memcpy(block, b.data(), b.size());
  return 0;
}

int QLV_CredentialToHex(const char* password, char hex[64], const std::uint8_t caller[14]) {
  if (hex == nullptr) return -1;
  credential::Block b;
  if (credential::makeBlock(password, caller, b) != 0) return -1;
  credential::blockToHex(b, hex);
  return 0;
}

int QLV_CredentialFromHex(const std::uint8_t block[32], std::uint8_t plain[32]) {
  if (block == nullptr || plain == nullptr) return -1;
  credential::Block b;
  std::memcpy(b.data(), block, b.size());
  credential::unscramble(b);
  std::memcpy(plain, b.data(), b.size());
  return 0;
}

int QLV_HexToBytes(const char* text, std::uint8_t* bytes, std::size_t textLength) {
  if (text == nullptr || bytes == nullptr) return 0;
  return credential::hexToBytes(text, textLength, bytes, textLength / 2);
}
