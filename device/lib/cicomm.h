#pragma once
// "ICOM" datagrams between two local programs on UDP ports of 127.0.0.1: a 32-byte header (magic,
// version 1, command, the sender's own port, data length, three reserved words; host byte order)
// and the data. An IPv4 UDP datagram carries at most 65,507 bytes, so the data is capped at
// 65,475 bytes (the original 102,400-byte datagram cannot cross).
#include <cstdint>

constexpr int CICOMM_HEADER_SIZE = 32;
constexpr int CICOMM_MAX_DATAGRAM = 65507;
constexpr int CICOMM_MAX_DATA = CICOMM_MAX_DATAGRAM - CICOMM_HEADER_SIZE;
constexpr uint32_t CICOMM_VERSION = 1;

struct CICOMM_Header {
  char magic[4];
  uint32_t version, command, sender_port, length, reserved[3];
};

// About 128 KiB with its two areas: keep one static or on the heap, not on a small stack.
struct CICOMM {
  int sock;
  uint32_t port;  // own port; 0 for a send-only object
  unsigned char send_area[CICOMM_MAX_DATAGRAM];
  unsigned char recv_area[CICOMM_MAX_DATAGRAM + 1];
  CICOMM_Header received;  // header of the last datagram taken
  int (*close)(CICOMM*);
  int (*get_socket)(CICOMM*);
  int (*send)(CICOMM*, uint32_t, int, const void*, int);
  int (*receive)(CICOMM*, uint32_t*);
  const CICOMM_Header* (*get_header)(CICOMM*);
  const unsigned char* (*get_data)(CICOMM*);
};

// port > 0 binds 127.0.0.1:port; 0 makes a send-only object. 0, or -1.
int CICOMM_Init(CICOMM* c, int port);
// 32 + length; -1 for null data with a length; -ENOENT for a length outside 0..CICOMM_MAX_DATA;
// -EINTR when the datagram could not go within 3 s.
int CICOMM_Send(CICOMM* c, uint32_t command, int dest_port, const void* data, int length);
// Takes one datagram: its data length with *command set; -1 on a closed socket, an error, or a
// datagram that is not a whole ICOM message of version 1 (it is dropped).
int CICOMM_Recv(CICOMM* c, uint32_t* command);
int CICOMM_GetSocket(CICOMM* c);
const CICOMM_Header* CICOMM_GetHeader(CICOMM* c);
const unsigned char* CICOMM_GetData(CICOMM* c);
int CICOMM_Close(CICOMM* c);
