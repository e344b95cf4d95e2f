#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/sem.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include "device/lib/cfdevent.h"
#include "device/lib/cmmap.h"
#include "device/lib/qlv_socket.h"
#include "scratch_root.h"

namespace {

int boundPort(int s) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

TEST(Sockets, DottedAddressTest) {
  struct {
    const char* t;
    int r;
  } cases[] = {{"127.0.0.1", 1},  {"1.2.3", 0},   {"1.2.3.4.5", 0}, {"1..3.4", 0},
               {"1.2.3.1234", 0}, {"a.b.c.d", 0}, {"10.0.0.", 0},   {"", 0}};
  for (auto& c : cases) EXPECT_EQ(QLV_IsDottedIPv4(c.t, static_cast<int>(strlen(c.t))), c.r) << c.t;
}

TEST(Sockets, TcpStreamRoundTripAndClosedPeer) {
  int listener = open_tcp_socket(0);
  ASSERT_GE(listener, 0);
  int port = boundPort(listener);
  int client = QLV_ConnectTCPSocket("127.0.0.1", port);
  ASSERT_GE(client, 0);
  int server = accept(listener, nullptr, nullptr);
  ASSERT_GE(server, 0);
  // A payload larger than the socket buffers: the sender must wait for room, not fail.
  std::vector<char> out(8 << 20), in(out.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(i * 7);
  std::thread reader([&] {
    EXPECT_EQ(QLV_RecvTCPStream(server, in.data(), static_cast<int>(in.size()), 10), static_cast<int>(in.size()));
  });
  EXPECT_EQ(QLV_SendTCPStream(client, out.data(), static_cast<int>(out.size()), 10), static_cast<int>(out.size()));
  reader.join();
  EXPECT_EQ(in, out);
  char b[4];
  EXPECT_EQ(QLV_RecvTCPStream(server, b, 4, 1), -1);  // nothing comes: deadline
  EXPECT_EQ(QLV_SendTCPStream(client, nullptr, 4, 1), -EINTR);
  EXPECT_EQ(QLV_SendTCPStream(-1, b, 4, 1), -ESRCH);
  EXPECT_EQ(QLV_RecvTCPStream(-1, b, 4, 1), -3);
  EXPECT_EQ(QLV_RecvTCPStream(server, nullptr, 4, 1), -4);
  close(server);
  // The peer is gone: an error, never SIGPIPE (the test would die).
  int r = 0;
  for (int i = 0; i < 50 && r >= 0; ++i) r = QLV_SendTCPStream(client, out.data(), 65536, 2);
  EXPECT_EQ(r, -ENOENT);
  EXPECT_EQ(QLV_RecvTCPStream(client, b, 4, 1), -2);
  close(client);
  close(listener);
}

TEST(Sockets, AsyncConnectAndHostNames) {
  int listener = open_tcp_socket(0);
  int s = -1;
  int r = QLV_ASyncConnectTCPSocket(&s, "localhost", boundPort(listener));
  EXPECT_TRUE(r == 0 || r == 1);
  EXPECT_GE(s, 0);
  close(s);
  EXPECT_EQ(QLV_ASyncConnectTCPSocket(&s, "no-such-host.invalid", 1), -1);
  close(listener);
}

TEST(Sockets, LocalUdpSendAndReceive) {
  int server = QLV_OpenLocalUDPSSocket(0);
  ASSERT_GE(server, 0);
  int port = boundPort(server);
  int client = QLV_OpenLocalUDPCSocket();
  char buf[64];
  EXPECT_EQ(QLV_RecvLocalUDPData(server, port, buf, sizeof buf), 0);  // nothing waiting
  EXPECT_EQ(QLV_SendLocalUDPData(client, port, "hello", 5), 5);
  sockaddr_in from{};
  EXPECT_EQ(QLV_RecvUDPData(server, buf, sizeof buf, &from, 1, 0), 5);
  EXPECT_EQ(std::string(buf, 5), "hello");
  EXPECT_EQ(QLV_RecvUDPData(server, buf, sizeof buf, &from, 0, 20000), 0);
  close(client);
  close(server);
}

TEST(Sockets, UnixStreamsUnderTheDeviceRoot) {
  ScratchRoot root;
  int l = QLV_BindUDSSocket("/var/test.sock");
  ASSERT_GE(l, 0);
  EXPECT_TRUE(root.exists("/var/test.sock"));
  int c = QLV_ConnectUDSSocket("/var/test.sock");
  EXPECT_GE(c, 0);
  close(c);
  close(l);
  std::string longPath = "/var/" + std::string(200, 'x');
  EXPECT_EQ(QLV_BindUDSSocket(longPath.c_str()), -1);
}

TEST(Sockets, BufferSizeAndLinkStatus) {
  ScratchRoot root;
  int s = QLV_OpenLocalUDPCSocket();
  int before = QLV_GetSocketBufferSize(s, SO_RCVBUF);
  EXPECT_GT(before, 0);
  EXPECT_EQ(QLV_SetSocketBufferSize(s, before * 2, SO_RCVBUF), before);
  EXPECT_GE(QLV_GetSocketBufferSize(s, SO_RCVBUF), before);
  close(s);
  root.write("/sys/class/net/eth0/carrier", "1\n");
  EXPECT_EQ(QLV_GetLinkStatus("eth0"), 1);
  EXPECT_EQ(QLV_GetLinkStatus("eth1"), -1);
  EXPECT_EQ(QLV_GetLinkStatus("../../../etc"), -1);
  EXPECT_EQ(QLV_GetLinkStatus(nullptr), -1);
}

TEST(FdEvent, SlotsStayDenseAndHighDescriptorsWork) {
  CFDEVENT ev;
  CFDEVENT_Init(&ev);
  EXPECT_EQ(CFDEVENT_Wait(&ev, 1000), -ESRCH);
  for (int i = 0; i < CFDEVENT_MAX; ++i) ASSERT_EQ(CFDEVENT_Add(&ev, 5000 + i), i);
  EXPECT_EQ(CFDEVENT_Add(&ev, 9999), -1);
  CFDEVENT_Del(&ev, 5000);
  EXPECT_EQ(ev.fd[0], 5001);
  EXPECT_EQ(CFDEVENT_Add(&ev, 7777), CFDEVENT_MAX - 1);
  CFDEVENT_Del(&ev, 424242);  // not registered
  EXPECT_EQ(ev.count, CFDEVENT_MAX);

  // A descriptor number above 1024 (beyond what select can watch).
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, sv), 0);
  int high = fcntl(sv[0], F_DUPFD, 1500);
  ASSERT_GE(high, 1500);
  CFDEVENT_Init(&ev);
  CFDEVENT_Add(&ev, high);
  CFDEVENT_Add(&ev, sv[1]);
  EXPECT_EQ(CFDEVENT_Wait(&ev, 20000), -ENOENT);
  EXPECT_EQ(CFDEVENT_IsSet(&ev, high), -1);
  ASSERT_EQ(write(sv[1], "x", 1), 1);
  EXPECT_EQ(CFDEVENT_Wait(&ev, 500000), 0);
  EXPECT_EQ(CFDEVENT_IsSet(&ev, high), 0);
  EXPECT_EQ(CFDEVENT_IsSet(&ev, sv[1]), -1);
  close(high);
  close(sv[0]);
  close(sv[1]);
}

TEST(SharedMemory, CountersFromTwoProcessesEndExact) {
  ScratchRoot root;
  key_t key = 0x4D510000 | (getpid() & 0xFFFF);
  CMMAP m;
  ASSERT_EQ(CMMAP_Init(&m, "/var/counter.mmap", key, CMMAP_CREATE, 64), 0);
  EXPECT_EQ(m.created, 1);
  constexpr int kRounds = 20000;
  auto work = [&] {
    CMMAP c;
    if (CMMAP_Init(&c, "/var/counter.mmap", key, CMMAP_OPEN, 64) != 0 || c.created) _exit(2);
    for (int i = 0; i < kRounds; ++i) {
      CMMAP_Lock(&c);
      volatile uint32_t* n = static_cast<volatile uint32_t*>(c.addr);
      uint32_t v = *n;
      *n = v + 1;
      CMMAP_Unlock(&c);
    }
    CMMAP_Deinit(&c);
    _exit(0);
  };
  pid_t a = fork();
  if (a == 0) work();
  pid_t b = fork();
  if (b == 0) work();
  int sa = -1, sb = -1;
  waitpid(a, &sa, 0);
  waitpid(b, &sb, 0);
  EXPECT_EQ(sa, 0);
  EXPECT_EQ(sb, 0);
  uint32_t total = 0;
  ASSERT_EQ(CMMAP_Read(&m, &total, sizeof total), 0);
  EXPECT_EQ(total, 2u * kRounds);
  int semid = m.semid;
  CMMAP_Deinit(&m);
  EXPECT_EQ(semctl(semid, 0, GETVAL), -1);  // the creator removed it
  CMMAP none;
  EXPECT_EQ(CMMAP_Init(&none, "/var/absent", key, CMMAP_OPEN, 8), -1);
  EXPECT_EQ(CMMAP_Read(&none, &total, 4), -1);
}

}  // namespace
