#pragma once
// The library's thin layer over POSIX sockets: TCP, UDP on the loopback address, Unix-domain
// streams (paths resolve under the device root), and a few socket utilities.
#include <netinet/in.h>

#include <cstddef>

// 1 when text (length characters) is four dot-separated groups of one to three digits.
int QLV_IsDottedIPv4(const char* text, int length);

// Non-blocking connect: 0 connected, 1 in progress (the socket in *sock), -1 failure.
int QLV_ASyncConnectTCPSocket(int* sock, const char* host, int port);
// Blocking connect: the socket or -1.
int QLV_ConnectTCPSocket(const char* host, int port);
// Listening socket on any address (SO_REUSEADDR, 4 MiB send buffer asked for, backlog 10); -1.
int open_tcp_socket(int port);

// Sends all of buffer, waiting while the socket is full. length; -EINTR for no buffer or length
// 0; -ESRCH for a negative socket; -ENOENT when the peer is gone or send fails; -1 after the
// deadline (seconds, 0 = none).
int QLV_SendTCPStream(int sock, const void* buffer, int length, int timeout);
// Receives exactly length bytes: length; -4 no buffer; -3 negative socket; -2 peer closed or an
// error; -1 after the deadline.
int QLV_RecvTCPStream(int sock, void* buffer, int length, int timeout);

int QLV_OpenLocalUDPCSocket();
int QLV_OpenLocalUDPSSocket(int port);  // bound to 127.0.0.1:port with SO_REUSEADDR
int openUDPSSocket(int port);           // bound to any address
int QLV_SendLocalUDPData(int sock, int port, const void* buffer, int length);
int QLV_SendUDPData(int sock, const void* buffer, int length, const sockaddr_in* address);
// One datagram if one is waiting now: its size, 0 when none, -1 on error.
int QLV_RecvLocalUDPData(int sock, int port, void* buffer, int length);
// Waits up to seconds + microseconds: 0 when nothing came, else recvfrom's result.
int QLV_RecvUDPData(int sock, void* buffer, int length, sockaddr_in* sender, int seconds, int microseconds);

int QLV_ConnectUDSSocket(const char* path);
int QLV_BindUDSSocket(const char* path);

int QLV_SetNonBlocking(int sock);
int QLV_GetSocketBufferSize(int sock, int option);
int QLV_SetSocketBufferSize(int sock, int size, int option);
// 1 link up, 0 down, -1 unknown ("/sys/class/net/<name>/carrier").
int QLV_GetLinkStatus(const char* interface_name);
