#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/lib/cconf_client.h"
#include "device/lib/cicomm.h"
#include "device/lib/csysmgr.h"
#include "device/lib/qlv_socket.h"
#include "local_net.h"
#include "scratch_root.h"

namespace {

// A configuration daemon stand-in on the scratch root's "/var/confd.sock".
class FakeDaemon {
 public:
  enum Mode { Answer, Silent, TooLong, Cut };
  explicit FakeDaemon(Mode mode) : mode_(mode) {
    listener_ = QLV_BindUDSSocket("/var/confd.sock");
    thread_ = std::thread([this] { run(); });
  }
  ~FakeDaemon() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  bool sawCloseNotice() const { return closeNotice_; }
  std::vector<uint32_t> commands() {
    std::lock_guard<std::mutex> l(mu_);
    return commands_;
  }

 private:
  bool readAll(int fd, void* p, size_t n) {
    auto* b = static_cast<char*>(p);
    while (n > 0 && !stop_) {
      pollfd pf{fd, POLLIN, 0};
      if (poll(&pf, 1, 50) <= 0) continue;
      ssize_t r = read(fd, b, n);
      if (r <= 0) return false;
      b += r;
      n -= static_cast<size_t>(r);
    }
    return n == 0;
  }
  void run() {
    int conn = -1;
    while (!stop_ && conn < 0) {
      pollfd pf{listener_, POLLIN, 0};
      if (poll(&pf, 1, 50) > 0) conn = accept(listener_, nullptr, nullptr);
    }
    while (!stop_) {
      uint32_t head[2];
      if (!readAll(conn, head, 8)) break;
      std::vector<char> data(head[1]);
      if (head[1] && !readAll(conn, data.data(), head[1])) break;
      {
        std::lock_guard<std::mutex> l(mu_);
        commands_.push_back(head[0]);
      }
      if (head[0] == CCONF_CMD_CLOSE) {
        closeNotice_ = true;
        break;
      }
      if (mode_ == Silent) continue;
      if (mode_ == TooLong) {
        uint32_t r[2] = {1, CCONF_MAX_REPLY + 1};
        write(conn, r, 8);
        continue;
      }
      if (mode_ == Cut) {
        uint32_t r[2] = {1, 100};
        write(conn, r, 8);
        write(conn, "0123456789", 10);
        break;  // and hang up
      }
      uint32_t code = head[0] == CCONF_CMD_PROBE ? CCONF_CODE_PROBE_OK : head[0] + 100;
      uint32_t r[2] = {code, head[1]};
      write(conn, r, 8);
      if (head[1]) write(conn, data.data(), head[1]);
    }
    if (conn >= 0) close(conn);
  }

  Mode mode_;
  int listener_ = -1;
  std::atomic<bool> stop_{false}, closeNotice_{false};
  std::mutex mu_;
  std::vector<uint32_t> commands_;
  std::thread thread_;
};

TEST(ConfDaemonClient, RequestReplyAndCloseNotice) {
  ScratchRoot root;
  FakeDaemon d(FakeDaemon::Answer);
  CCONF_CLINET c;
  ASSERT_EQ(CCONF_CLINET_Init(&c, 0), 0);
  uint32_t size = 0;
  EXPECT_EQ(CCONF_CLINET_Request(&c, 7, "abcdef", 6, &size), 107);
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CCONF_CLINET_ReplyData(&c)), 6), "abcdef");
  std::vector<char> big(300000, 'x');
  EXPECT_EQ(CCONF_CLINET_Request(&c, 8, big.data(), static_cast<uint32_t>(big.size()), &size), 108);
  EXPECT_EQ(size, big.size() + 8);
  CCONF_CLINET_Deinit(&c);
  for (int i = 0; i < 100 && !d.sawCloseNotice(); ++i) usleep(10000);
  EXPECT_TRUE(d.sawCloseNotice());
  EXPECT_EQ(CCONF_CLINET_Request(&c, 7, nullptr, 0, &size), -1);  // closed
}

TEST(ConfDaemonClient, ProbePrintsSuccess) {
  ScratchRoot root;
  FakeDaemon d(FakeDaemon::Answer);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CCONF_CLINET_Test(), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("success : 1\n"), std::string::npos);
}

TEST(ConfDaemonClient, NoDaemon) {
  ScratchRoot root;
  CCONF_CLINET c;
  EXPECT_EQ(CCONF_CLINET_Init(&c, 0), -1);
  EXPECT_EQ(CCONF_CLINET_PollConnect(&c), -1);
  CCONF_CLINET_Deinit(&c);
  EXPECT_EQ(CCONF_CLINET_Test(), -1);
}

TEST(ConfDaemonClient, PollConnectReachesConnected) {
  ScratchRoot root;
  FakeDaemon d(FakeDaemon::Answer);
  CCONF_CLINET c;
  ASSERT_EQ(CCONF_CLINET_Init(&c, 1), 0);
  EXPECT_EQ(c.state, 0);
  for (int i = 0; i < 10 && c.state != 2; ++i) ASSERT_EQ(CCONF_CLINET_PollConnect(&c), 0);
  EXPECT_EQ(c.state, 2);
  uint32_t size;
  EXPECT_EQ(CCONF_CLINET_Request(&c, 1, nullptr, 0, &size), 101);
  CCONF_CLINET_Deinit(&c);
}

TEST(ConfDaemonClient, TooLongAndCutRepliesFailAndClose) {
  for (auto mode : {FakeDaemon::TooLong, FakeDaemon::Cut}) {
    ScratchRoot root;
    FakeDaemon d(mode);
    CCONF_CLINET c;
    ASSERT_EQ(CCONF_CLINET_Init(&c, 0), 0);
    uint32_t size = 0;
    EXPECT_EQ(CCONF_CLINET_Request(&c, 5, nullptr, 0, &size), -1);
    EXPECT_EQ(c.sock, -1);  // out of step: not reused
    CCONF_CLINET_Deinit(&c);
  }
}

TEST(ConfDaemonClient, SilentDaemonTimesOutAfterTenSeconds) {
  ScratchRoot root;
  FakeDaemon d(FakeDaemon::Silent);
  CCONF_CLINET c;
  ASSERT_EQ(CCONF_CLINET_Init(&c, 0), 0);
  auto t0 = std::chrono::steady_clock::now();
  uint32_t size = 0;
  EXPECT_EQ(CCONF_CLINET_Request(&c, 5, "x", 1, &size), -1);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GE(s, 9.5);
  EXPECT_LT(s, 30);
  CCONF_CLINET_Deinit(&c);
}

TEST(SendCommand, FramesOnAnyDescriptor) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  EXPECT_EQ(CUTIL_SendCommand(p[1], 9, 3, "abc"), 0);
  unsigned char got[11];
  ASSERT_EQ(read(p[0], got, sizeof got), 11);
  uint32_t cmd, len;
  std::memcpy(&cmd, got, 4);
  std::memcpy(&len, got + 4, 4);
  EXPECT_EQ(cmd, 9u);
  EXPECT_EQ(len, 3u);
  EXPECT_EQ(CUTIL_SendCommand(-1, 9, 0, nullptr), -1);
  close(p[0]);
  close(p[1]);
}

TEST(LocalMessages, MaxDataFitsAndMoreIsRefused) {
  auto rx = std::make_unique<CICOMM>(), tx = std::make_unique<CICOMM>();
  ASSERT_EQ(CICOMM_Init(rx.get(), 0), 0);
  close(rx->sock);
  rx->sock = QLV_OpenLocalUDPSSocket(0);  // any free port stands in for a fixed one
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(rx->sock, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  int big = 1 << 20;
  setsockopt(rx->sock, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
  ASSERT_EQ(CICOMM_Init(tx.get(), 0), 0);
  std::vector<unsigned char> data(CICOMM_MAX_DATA);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(CICOMM_Send(tx.get(), 77, port, data.data(), CICOMM_MAX_DATA), CICOMM_MAX_DATAGRAM);
  uint32_t cmd = 0;
  EXPECT_EQ(CICOMM_Recv(rx.get(), &cmd), CICOMM_MAX_DATA);
  EXPECT_EQ(cmd, 77u);
  EXPECT_EQ(std::memcmp(CICOMM_GetData(rx.get()), data.data(), data.size()), 0);
  EXPECT_EQ(CICOMM_GetHeader(rx.get())->sender_port, 0u);
  EXPECT_EQ(CICOMM_Send(tx.get(), 1, port, data.data(), CICOMM_MAX_DATA + 1), -ENOENT);
  EXPECT_EQ(CICOMM_Send(tx.get(), 1, port, nullptr, 5), -1);
  EXPECT_EQ(CICOMM_Send(tx.get(), 2, port, nullptr, 0), 32);
  EXPECT_EQ(CICOMM_Recv(rx.get(), &cmd), 0);
  EXPECT_EQ(cmd, 2u);

  // What is not a whole ICOM message of version 1 is dropped.
  unsigned char good[40] = {'I', 'C', 'O', 'M', 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0};
  struct {
    std::vector<unsigned char> bytes;
  } bad[4];
  bad[0].bytes.assign(good, good + 20);  // short
  bad[1].bytes.assign(good, good + 40);
  bad[1].bytes[0] = 'X';  // magic
  bad[2].bytes.assign(good, good + 40);
  bad[2].bytes[4] = 2;  // version
  bad[3].bytes.assign(good, good + 40);
  bad[3].bytes[16] = 200;  // length beyond what arrived
  int raw = QLV_OpenLocalUDPCSocket();
  for (auto& b : bad) {
    QLV_SendLocalUDPData(raw, port, b.bytes.data(), static_cast<int>(b.bytes.size()));
    EXPECT_EQ(CICOMM_Recv(rx.get(), &cmd), -1);
  }
  QLV_SendLocalUDPData(raw, port, good, 40);
  EXPECT_EQ(CICOMM_Recv(rx.get(), &cmd), 8);
  close(raw);
  CICOMM_Close(rx.get());
  CICOMM_Close(tx.get());
  EXPECT_EQ(CICOMM_Recv(rx.get(), &cmd), -1);
}

TEST(LocalMessages, BoundObjectSendsItsPort) {
  auto a = std::make_unique<CICOMM>(), b = std::make_unique<CICOMM>();
  // Find two free ports by binding and releasing.
  auto freePort = [] {
    int s = QLV_OpenLocalUDPSSocket(0);
    sockaddr_in x{};
    socklen_t l = sizeof x;
    getsockname(s, reinterpret_cast<sockaddr*>(&x), &l);
    close(s);
    return static_cast<int>(ntohs(x.sin_port));
  };
  int pa = freePort(), pb = freePort();
  ASSERT_EQ(CICOMM_Init(a.get(), pa), 0);
  ASSERT_EQ(CICOMM_Init(b.get(), pb), 0);
  EXPECT_EQ(CICOMM_Send(a.get(), 3, pb, "hi", 2), 34);
  uint32_t cmd;
  EXPECT_EQ(CICOMM_Recv(b.get(), &cmd), 2);
  EXPECT_EQ(CICOMM_GetHeader(b.get())->sender_port, static_cast<uint32_t>(pa));
  CICOMM_Close(a.get());
  CICOMM_Close(b.get());
}

// The system manager's port is fixed, so this runs in a network namespace of its own.
TEST(SystemManager, PacketsInAPrivateNetwork) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a network namespace";
  pid_t pid = fork();
  if (pid == 0) {
    if (!enterPrivateLoopbackNetwork()) _exit(10);
    int mgr = QLV_OpenLocalUDPSSocket(CSYSMGR_PORT);
    if (mgr < 0) _exit(12);
    if (CSYSMGR_SendPacket("UPGR", nullptr, 0) != 0) _exit(13);
    unsigned char buf[512];
    if (recv(mgr, buf, sizeof buf, 0) != 12 || std::memcmp(buf, "SYSP\0\0\0\0UPGR", 12) != 0) _exit(14);
    unsigned char one = 1;
    if (CSYSMGR_SendPacket("ALIV", &one, 1) != 0) _exit(15);
    if (recv(mgr, buf, sizeof buf, 0) != 13 || buf[12] != 1) _exit(16);
    std::vector<unsigned char> over(257);
    if (CSYSMGR_SendPacket("ALIV", over.data(), 257) != -1) _exit(17);
    if (CSYSMGR_SendPacket("ALIV", nullptr, 1) != -1) _exit(18);
    if (recv(mgr, buf, sizeof buf, MSG_DONTWAIT) != -1) _exit(19);  // nothing was sent
    _exit(0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
