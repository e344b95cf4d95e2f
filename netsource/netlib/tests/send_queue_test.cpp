#include "netsource/netlib/send_queue.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "socket_pair.h"

namespace netlib {
namespace {

// A socket pair whose sending side holds only a little, to have a head half sent.
struct Pair : SocketPair {
  std::vector<std::uint8_t> drain() {
    std::vector<std::uint8_t> out(65536);
    const ssize_t n = ::recv(b, out.data(), out.size(), MSG_DONTWAIT);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
  }
};

SendQueue::Slot* put(SendQueue& q, SendQueue::Kind kind, std::uint8_t tag, std::size_t length = 8) {
  SendQueue::Slot* s = q.take();
  if (s == nullptr) return nullptr;
  s->kind = kind;
  s->length = length;
  s->data.fill(tag);
  q.enqueue(s);
  return s;
}

TEST(SendQueue, TenSlotsThenNone) {
  SendQueue q;
  for (int i = 0; i < 10; ++i) ASSERT_NE(put(q, SendQueue::Kind::Control, 1), nullptr);
  EXPECT_EQ(q.take(), nullptr);
  q.clearAll();
  EXPECT_EQ(q.freeSlots(), 10u);
}

TEST(SendQueue, FifthAudioDropsTheOldestNotBeingSent) {
  Pair p;
  SendQueue q;
  put(q, SendQueue::Kind::Audio, 'a');
  put(q, SendQueue::Kind::Control, 'c');
  put(q, SendQueue::Kind::Audio, 'b');
  put(q, SendQueue::Kind::Audio, 'd');
  put(q, SendQueue::Kind::Audio, 'e');
  EXPECT_EQ(q.audioCount(), 4u);
  put(q, SendQueue::Kind::Audio, 'f');  // drops 'a'
  EXPECT_EQ(q.audioCount(), 4u);
  EXPECT_EQ(q.count(), 5u);
  std::vector<std::uint8_t> order;
  while (!q.empty()) {
    ASSERT_EQ(q.push(p.a), 0);
    const auto got = p.drain();
    ASSERT_EQ(got.size(), 8u);
    order.push_back(got[0]);
  }
  EXPECT_EQ(order, (std::vector<std::uint8_t>{'c', 'b', 'd', 'e', 'f'}));
}

TEST(SendQueue, StartedHeadIsKeptByDropAndClear) {
  Pair p;
  int small = 1;
  ::setsockopt(p.a, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  SendQueue q;
  put(q, SendQueue::Kind::Audio, 'a', 5000);
  ASSERT_EQ(q.push(p.a), 0);
  ASSERT_TRUE(q.headStarted());
  put(q, SendQueue::Kind::Audio, 'b');
  put(q, SendQueue::Kind::Audio, 'c');
  put(q, SendQueue::Kind::Audio, 'd');
  put(q, SendQueue::Kind::Audio, 'e');  // drops 'b', not the started 'a'
  EXPECT_TRUE(q.headStarted());
  EXPECT_EQ(q.count(), 4u);
  q.clearKeepingStarted();
  EXPECT_EQ(q.count(), 1u);
  EXPECT_TRUE(q.headStarted());
  q.clearAll();
  EXPECT_TRUE(q.empty());
  EXPECT_FALSE(q.headStarted());
}

TEST(SendQueue, PushOnAClosedPeerFails) {
  SendQueue q;
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  ::close(fds[1]);
  put(q, SendQueue::Kind::Control, 'x');
  EXPECT_EQ(q.push(fds[0]), -1);  // and no SIGPIPE
  ::close(fds[0]);
}

}  // namespace
}  // namespace netlib
