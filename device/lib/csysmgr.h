#pragma once
// One datagram to the system manager on 127.0.0.1:4100: "SYSP", u32 0, a four-character command,
// then 0 to 256 data bytes.
#include <cstddef>

constexpr int CSYSMGR_PORT = 4100;
constexpr int CSYSMGR_MAX_DATA = 256;

// 0 once a socket existed (a missing manager is not noticed); -1 for bad arguments or no socket.
int CSYSMGR_SendPacket(const char* command, const void* data, int length);
