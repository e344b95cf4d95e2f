#include "device/lib/csysmgr.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "device/lib/qlv_socket.h"

int CSYSMGR_SendPacket(const char* command, const void* data, int length) {
  if (command == nullptr || std::strlen(command) < 4) return -1;
  if (length < 0 || length > CSYSMGR_MAX_DATA || (data == nullptr && length > 0)) return -1;
  int s = QLV_OpenLocalUDPCSocket();
  if (s < 0) {
    std::printf("[CSYSMGR_SendPacket] local socket error. exit");
    return -1;
  }
  unsigned char packet[12 + CSYSMGR_MAX_DATA] = {'S', 'Y', 'S', 'P', 0, 0, 0, 0};
  std::memcpy(packet + 8, command, 4);
  if (length > 0) std::memcpy(packet + 12, data, static_cast<size_t>(length));
  if (QLV_SendLocalUDPData(s, CSYSMGR_PORT, packet, 12 + length) < 0)
    std::printf("[CSYSMGR_SendPacket] : error while send message : %s\n", std::strerror(errno));
  close(s);
  return 0;
}
