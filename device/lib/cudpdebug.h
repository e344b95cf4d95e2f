#pragma once
// Debug lines as UDP datagrams to a collecting host.
#include <netinet/in.h>

#include <cstdint>

constexpr int CUDPDEBUG_TEXT = 100 * 1024;
constexpr int CUDPDEBUG_MAX_DATAGRAM = 65507;  // what one IPv4 datagram carries

struct CUDPDEBUG {
  int sock;  // -1 while disabled or closed
  char ip[32];
  uint16_t port;
  char tag[256];
  char text[CUDPDEBUG_TEXT];
  sockaddr_in dest;
  int (*printf)(CUDPDEBUG*, const char*, ...);
  int (*deinit)(CUDPDEBUG*);
};

// enable below 1 makes printf do nothing. 0, or -1 (bad address or no socket).
int CUDPDEBUG_Init(CUDPDEBUG* d, int enable, const char* ip, int port, const char* tag);
// Formats one line ("[tag] " first when a tag is set) and sends it as one datagram, cut to what
// a datagram carries. The send's result; 0 when disabled.
int CUDPDEBUG_Printf(CUDPDEBUG* d, const char* format, ...) __attribute__((format(printf, 2, 3)));
int CUDPDEBUG_Deinit(CUDPDEBUG* d);
