#pragma once
// Client of the configuration daemon on the Unix stream socket "/var/confd.sock". A request is
// {u32 command, u32 length, data}, a reply {u32 code, u32 length, data}, host byte order.
#include <cstddef>
#include <cstdint>

constexpr size_t CCONF_BUFFER_SIZE = 1 << 20;                // one reply, head included
constexpr uint32_t CCONF_MAX_REPLY = CCONF_BUFFER_SIZE - 8;  // reply data
constexpr uint32_t CCONF_CMD_PROBE = 3, CCONF_CODE_PROBE_OK = 4, CCONF_CMD_CLOSE = 10;

struct CCONF_CLINET {
  int sock;  // -1 when closed
  char path[64];
  uint32_t code, length;  // the last reply's head
  unsigned char* buffer;  // head + data of the last reply (CCONF_BUFFER_SIZE bytes)
  int state;              // 0 idle, 1 connecting, 2 connected
  long long deadline_ms;  // of the connect in progress (monotonic)
  int timeout;            // seconds
  int (*deinit)(CCONF_CLINET*);
  int (*close)(CCONF_CLINET*);
  int (*poll_connect)(CCONF_CLINET*);
  int (*receive)(CCONF_CLINET*, void*, int, int);
  int (*send)(CCONF_CLINET*, const void*, int, int);
  int (*request)(CCONF_CLINET*, uint32_t, const void*, uint32_t, uint32_t*);
};

// Init allocates the reply buffer (Deinit frees it): once per object.
// connect_later 0 connects now (non-blocking once connected): 0 connected, 1 in progress, -1.
int CCONF_CLINET_Init(CCONF_CLINET* c, int connect_later);
int CCONF_CLINET_Connect(CCONF_CLINET* c);
// Drives a connect without blocking: 0 (connected or still going), -1, -ENOENT past the
// deadline, -ESRCH when the connect failed.
int CCONF_CLINET_PollConnect(CCONF_CLINET* c);
// All n bytes within timeout seconds: n, or -1.
int CCONF_CLINET_Send(CCONF_CLINET* c, const void* buffer, int n, int timeout);
// Exactly n bytes within timeout seconds (0 = no limit): n, or -1.
int CCONF_CLINET_Recv(CCONF_CLINET* c, void* buffer, int n, int timeout);
// One request and its reply: the reply's code with *size = reply length + 8, or -1. A reply
// that does not fit or arrives cut closes the connection, which is out of step after it.
int CCONF_CLINET_Request(CCONF_CLINET* c, uint32_t command, const void* data, uint32_t length, uint32_t* size);
// The reply data of the last request.
inline const unsigned char* CCONF_CLINET_ReplyData(const CCONF_CLINET* c) { return c->buffer + 8; }
int CCONF_CLINET_Close(CCONF_CLINET* c);
// Close, and the reply buffer freed.
int CCONF_CLINET_Deinit(CCONF_CLINET* c);
// Probe: connects, sends command 3, prints "success : 1" when the code is 4; 0 or -1.
int CCONF_CLINET_Test();

// The same framing on any descriptor: 0, or -1.
int CUTIL_SendCommand(int fd, uint32_t command, uint32_t length, const void* data);
