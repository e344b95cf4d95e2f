#include "netsource/netlib/message_receiver.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "netsource/netlib/control_message.h"
#include "socket_pair.h"

namespace netlib {
namespace {

// Room for a whole message in flight.
struct Pair : SocketPair {
  Pair() {
    int big = 4 << 20;
    ::setsockopt(b, SOL_SOCKET, SO_SNDBUF, &big, sizeof big);
    ::setsockopt(a, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
  }
  void send(const std::vector<std::uint8_t>& bytes) {
    std::size_t off = 0;
    while (off < bytes.size()) {
      const ssize_t n = ::send(b, bytes.data() + off, bytes.size() - off, 0);
      ASSERT_GT(n, 0);
      off += static_cast<std::size_t>(n);
    }
  }
};

std::vector<std::uint8_t> message(FourCC type, std::uint32_t headerLength, std::uint32_t payload,
                                  std::size_t actual = SIZE_MAX) {
  std::vector<std::uint8_t> m(actual == SIZE_MAX ? headerLength + payload : actual, 0x5A);
  StreamMsgHeader h{type, headerLength, payload, 1};
  writeStreamHeader(h, m.data());
  return m;
}

TEST(MessageReceiver, SplitsOneReadIntoMessages) {
  Pair p;
  std::vector<std::uint8_t> bytes;
  for (FourCC t : {tag::kCtrl, tag::kVide, tag::kAudi, fourcc("XXXX")}) {
    auto m = message(t, t == tag::kAudi ? 36 : 20, 10);
    bytes.insert(bytes.end(), m.begin(), m.end());
  }
  p.send(bytes);
  MessageReceiver r;
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Control);
  EXPECT_EQ(r.messageLength(), 30u);
  EXPECT_TRUE(r.hasCompleteMessage());
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Video);
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Audio);
  EXPECT_EQ(r.messageLength(), 46u);
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Other);
  EXPECT_FALSE(r.hasCompleteMessage());
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Incomplete);
}

TEST(MessageReceiver, ByteByByte) {
  Pair p;
  const auto m = message(tag::kCtrl, 20, 100);
  MessageReceiver r;
  for (std::size_t i = 0; i + 1 < m.size(); ++i) {
    p.send({m[i]});
    ASSERT_EQ(r.receive(p.a), MessageReceiver::Incomplete) << i;
  }
  p.send({m.back()});
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Control);
  EXPECT_EQ(r.messageLength(), 120u);
}

TEST(MessageReceiver, LargestMessageAfterSmallOnes) {
  Pair p;
  MessageReceiver r;
  // Leave the buffer's start far in so the big one must be moved to the front.
  for (int i = 0; i < 3; ++i) p.send(message(tag::kCtrl, 20, 30000));
  auto big = message(tag::kVide, 69, static_cast<std::uint32_t>(kMaxMessageSize - 69));
  big.back() = 0x77;
  for (int i = 0; i < 3; ++i) {
    while (r.receive(p.a) != MessageReceiver::Control) {
    }
  }
  std::thread writer([&] { p.send(big); });
  MessageReceiver::Result res;
  while ((res = r.receive(p.a)) == MessageReceiver::Incomplete) {
  }
  writer.join();
  ASSERT_EQ(res, MessageReceiver::Video);
  EXPECT_EQ(r.messageLength(), kMaxMessageSize);
  EXPECT_EQ(r.message()[kMaxMessageSize - 1], 0x77);
}

TEST(MessageReceiver, RefusesBadHeaders) {
  struct Case {
    std::uint32_t header, payload;
    MessageReceiver::Result result;
    MessageReceiver::Failure failure;
  };
  const Case cases[] = {
      {20, static_cast<std::uint32_t>(kMaxMessageSize - 19), MessageReceiver::Failed,
       MessageReceiver::Failure::TooLarge},
      {0xFFFFFFF0u, 0x20, MessageReceiver::Failed, MessageReceiver::Failure::TooLarge},
      {8, 4, MessageReceiver::Malformed, MessageReceiver::Failure::HeaderTooShort},
  };
  for (const Case& c : cases) {
    Pair p;
    p.send(message(tag::kCtrl, c.header, c.payload, 16));
    MessageReceiver r;
    EXPECT_EQ(r.receive(p.a), c.result) << c.header;
    EXPECT_EQ(r.failure(), c.failure) << c.header;
  }
}

TEST(MessageReceiver, EndOfStreamAtOnceEvenMidMessage) {
  Pair p;
  auto m = message(tag::kCtrl, 20, 100);
  m.resize(50);
  p.send(m);
  ::close(p.b);
  p.b = -1;
  MessageReceiver r;
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Incomplete);
  EXPECT_EQ(r.receive(p.a), MessageReceiver::Failed);
  EXPECT_EQ(r.failure(), MessageReceiver::Failure::EndOfStream);
}

}  // namespace
}  // namespace netlib
