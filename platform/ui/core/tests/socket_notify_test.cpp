#include "ui/socket_notify.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "test_support.h"

namespace ui {
namespace {

using test::RecordingWindow;
using test::RunUntil;

constexpr UINT kSocketMsg = 0x85C8;

struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

sockaddr_in Loopback(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return a;
}

int BoundSocket(int type) {
  int fd = socket(AF_INET, type | SOCK_NONBLOCK, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return fd;
}

std::vector<long> Events(const RecordingWindow& w, int fd) {
  std::vector<long> out;
  for (auto& s : w.seen)
    if (s.msg == kSocketMsg && static_cast<int>(s.wp) == fd) out.push_back(LoWord(static_cast<std::uintptr_t>(s.lp)));
  return out;
}

TEST(SocketNotify, DatagramReadNoticeWaitsUntilTheLastOneWasHandled) {
  RecordingWindow w;
  Fd rx(BoundSocket(SOCK_DGRAM)), tx(BoundSocket(SOCK_DGRAM));
  ASSERT_TRUE(AsyncSelect(rx.fd, w.hwnd(), kSocketMsg, FD_READ | FD_CLOSE));
  int reads = 0;
  w.onMessage = [&](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == kSocketMsg && LoWord(static_cast<std::uintptr_t>(lp)) == FD_READ) {
      ++reads;
      char buf[64];
      recv(static_cast<int>(wp), buf, sizeof buf, 0);  // one datagram per notice
    }
    return 0;
  };
  const sockaddr_in to = Loopback(rx.fd);
  for (int i = 0; i < 3; ++i) sendto(tx.fd, "ping", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  ASSERT_TRUE(RunUntil([&] { return reads == 3; }));
  RunMessagesFor(50);
  EXPECT_EQ(reads, 3);  // one notice per datagram, no flood while data waited

  ASSERT_TRUE(AsyncSelect(rx.fd, w.hwnd(), 0, 0));  // cancelled
  sendto(tx.fd, "ping", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  RunMessagesFor(50);
  EXPECT_EQ(reads, 3);
}

TEST(SocketNotify, StreamGivesAcceptConnectWriteAndClose) {
  RecordingWindow w;
  Fd listener(BoundSocket(SOCK_STREAM));
  listen(listener.fd, 4);
  ASSERT_TRUE(AsyncSelect(listener.fd, w.hwnd(), kSocketMsg, FD_ACCEPT));
  Fd client(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
  ASSERT_TRUE(AsyncSelect(client.fd, w.hwnd(), kSocketMsg, FD_CONNECT | FD_WRITE | FD_READ | FD_CLOSE));
  const sockaddr_in to = Loopback(listener.fd);
  connect(client.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);

  ASSERT_TRUE(RunUntil([&] { return !Events(w, listener.fd).empty(); }));
  EXPECT_EQ(Events(w, listener.fd).front(), FD_ACCEPT);
  ASSERT_TRUE(RunUntil([&] { return Events(w, client.fd).size() >= 2; }));
  EXPECT_EQ(Events(w, client.fd), (std::vector<long>{FD_CONNECT, FD_WRITE}));

  Fd accepted(accept(listener.fd, nullptr, nullptr));
  ASSERT_GE(accepted.fd, 0);
  close(accepted.fd);
  accepted.fd = -1;
  ASSERT_TRUE(RunUntil([&] { return Events(w, client.fd).size() >= 3; }));
  EXPECT_EQ(Events(w, client.fd).back(), FD_CLOSE);
  RunMessagesFor(50);
  EXPECT_EQ(Events(w, client.fd).size(), 3u);  // close is reported once
  EXPECT_TRUE(AsyncSelect(client.fd, w.hwnd(), 0, 0));
  EXPECT_TRUE(AsyncSelect(listener.fd, w.hwnd(), 0, 0));
}

TEST(SocketNotify, RefusesBadDescriptorsForeignThreadsAndEndsWithTheWindow) {
  Fd rx(BoundSocket(SOCK_DGRAM)), tx(BoundSocket(SOCK_DGRAM));
  auto w = std::make_unique<RecordingWindow>();
  EXPECT_FALSE(AsyncSelect(-1, w->hwnd(), kSocketMsg, FD_READ));
  bool fromOther = true;
  std::thread([&] { fromOther = AsyncSelect(rx.fd, w->hwnd(), kSocketMsg, FD_READ); }).join();
  EXPECT_FALSE(fromOther);
  ASSERT_TRUE(AsyncSelect(rx.fd, w->hwnd(), kSocketMsg, FD_READ));
  const HWND h = w->hwnd();
  w.reset();
  const sockaddr_in to = Loopback(rx.fd);
  sendto(tx.fd, "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  RunMessagesFor(50);  // no crash, nothing to deliver to
  EXPECT_FALSE(AsyncSelect(rx.fd, h, kSocketMsg, FD_READ));
}

}  // namespace
}  // namespace ui
