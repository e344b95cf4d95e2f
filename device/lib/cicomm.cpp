#include "device/lib/cicomm.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "device/lib/deadline.h"
#include "device/lib/qlv_socket.h"

namespace {

void put(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }
uint32_t get(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

int CICOMM_Init(CICOMM* c, int port) {
  if (c == nullptr) return -1;
  c->close = CICOMM_Close;
  c->get_socket = CICOMM_GetSocket;
  c->send = CICOMM_Send;
  c->receive = CICOMM_Recv;
  c->get_header = CICOMM_GetHeader;
  c->get_data = CICOMM_GetData;
  c->sock = -1;
  c->port = port > 0 ? static_cast<uint32_t>(port) : 0;
  std::memset(&c->received, 0, sizeof c->received);
  c->sock = port > 0 ? QLV_OpenLocalUDPSSocket(port) : QLV_OpenLocalUDPCSocket();
  if (c->sock < 0) {
    std::printf("[%s] error, reason(QLV_OpenLocalUDPSSocket)\n", "CICOMM_Init");
    CICOMM_Close(c);
    return -1;
  }
  return 0;
}

int CICOMM_Send(CICOMM* c, uint32_t command, int dest_port, const void* data, int length) {
  if (c == nullptr || c->sock < 0) return -1;
  if (data == nullptr && length > 0) {
    std::printf("[%s] error, reason(size[%d], buff[%x])\n", "CICOMM_Send", length, 0u);
    return -1;
  }
  if (length < 0 || length > CICOMM_MAX_DATA) {
    std::printf("[%s] error, reason(size over %d vs %d)\n", "CICOMM_Send", length, CICOMM_MAX_DATA);
    return -ENOENT;
  }
  unsigned char* p = c->send_area;
  std::memcpy(p, "ICOM", 4);
  put(p + 4, CICOMM_VERSION);
  put(p + 8, command);
  put(p + 12, c->port);
  put(p + 16, static_cast<uint32_t>(length));
  std::memset(p + 20, 0, 12);
  if (length > 0) std::memcpy(p + CICOMM_HEADER_SIZE, data, static_cast<size_t>(length));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(dest_port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  size_t total = CICOMM_HEADER_SIZE + static_cast<size_t>(length);
  devlib::Deadline deadline(3);
  for (;;) {
    ssize_t n = sendto(c->sock, p, total, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (n == static_cast<ssize_t>(total)) return static_cast<int>(total);
    bool transient = n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS);
    if (!transient || deadline.passed()) {
      std::printf("[SendTo] Error Number : %d, Error String %s\n", errno, std::strerror(errno));
      std::printf("[%s] error, reason(SendTo %d vs %d)\n", "CICOMM_Send", static_cast<int>(n), static_cast<int>(total));
      return -EINTR;
    }
    devlib::waitFd(c->sock, POLLOUT, deadline.left());
  }
}

int CICOMM_Recv(CICOMM* c, uint32_t* command) {
  if (c == nullptr || c->sock < 0) return -1;
  ssize_t n;
  do {
    n = recvfrom(c->sock, c->recv_area, sizeof c->recv_area, MSG_TRUNC, nullptr, nullptr);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    std::printf("[%s] error, reason(recvfrom)\n", "CICOMM_Recv");
    return -1;
  }
  const unsigned char* p = c->recv_area;
  if (n < CICOMM_HEADER_SIZE || n > CICOMM_MAX_DATAGRAM || std::memcmp(p, "ICOM", 4) != 0 ||
      get(p + 4) != CICOMM_VERSION || get(p + 16) != static_cast<uint32_t>(n - CICOMM_HEADER_SIZE)) {
    std::printf("[%s] error, reason(malformed message of %d bytes)\n", "CICOMM_Recv", static_cast<int>(n));
    return -1;
  }
  CICOMM_Header& h = c->received;
  std::memcpy(h.magic, p, 4);
  h.version = get(p + 4);
  h.command = get(p + 8);
  h.sender_port = get(p + 12);
  h.length = get(p + 16);
  for (int i = 0; i < 3; ++i) h.reserved[i] = get(p + 20 + 4 * i);
  if (command) *command = h.command;
  return static_cast<int>(h.length);
}

int CICOMM_GetSocket(CICOMM* c) { return c ? c->sock : -1; }
const CICOMM_Header* CICOMM_GetHeader(CICOMM* c) { return c ? &c->received : nullptr; }
const unsigned char* CICOMM_GetData(CICOMM* c) { return c ? c->recv_area + CICOMM_HEADER_SIZE : nullptr; }

int CICOMM_Close(CICOMM* c) {
  if (c == nullptr) return -1;
  if (c->sock >= 0) close(c->sock);
  c->sock = -1;
  return 0;
}
