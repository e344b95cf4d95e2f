// The serial bridge's port and reader against socat's pseudo terminals: the test plays the
// remote controller on the far terminal; COMn is mapped to the near one by Ports.ini.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "manager/core/serial_bridge.h"
#include "testing/pty_pair.h"
#include "testing/temp_dir.h"
#include "testing/wait.h"

namespace {

using namespace mgr;
using Clock = std::chrono::steady_clock;

// An owner that takes every chunk at once on the reader's thread (a window that answers).
class Owner : public SerialOwner {
 public:
  CSerialPort* port = nullptr;
  bool takes = true;
  bool DeliverSerialData(int count, int timeoutMs) override {
    if (!takes) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
      return false;
    }
    std::uint8_t buf[CSerialPort::kReceiveBytes];
    const std::size_t n = port->TakeReceived(buf, sizeof buf);
    std::lock_guard lock(mutex);
    counts.push_back(count);
    bytes.append(reinterpret_cast<const char*>(buf), n);
    return true;
  }
  void SerialHangUp() override { hangUps++; }
  std::string Bytes() {
    std::lock_guard lock(mutex);
    return bytes;
  }
  std::mutex mutex;
  std::vector<int> counts;
  std::string bytes;
  std::atomic<int> hangUps{0};
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class SerialBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pty_ = std::make_unique<zpt::test::PtyPair>(dir_.path());
    if (!pty_->ok()) GTEST_SKIP() << pty_->why();
    std::ofstream(dir_.file("Ports.ini")) << "[Ports]\r\nCOM3=" << pty_->a() << "\r\n";
    const char* old = std::getenv("ZPT_PROGRAM_DIR");
    if (old) oldDir_ = old;
    setenv("ZPT_PROGRAM_DIR", dir_.path().c_str(), 1);
    far_ = ::open(pty_->b().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(far_, 0);
    owner_ = std::make_shared<Owner>();
    owner_->port = &port_;
  }
  void TearDown() override {
    port_.Close();
    if (far_ >= 0) ::close(far_);
    if (!oldDir_.empty()) setenv("ZPT_PROGRAM_DIR", oldDir_.c_str(), 1);
  }
  void OpenAndRead() {
    ASSERT_EQ(port_.Open(owner_, {3, 8, 0, 0, 9600}), 1);
    ASSERT_EQ(port_.StartReadThread(), 1);
  }
  void Send(const std::string& bytes) { ASSERT_EQ(::write(far_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  zpt::test::TempDir dir_{"bridge"};
  std::unique_ptr<zpt::test::PtyPair> pty_;
  std::string oldDir_;
  int far_ = -1;
  std::shared_ptr<Owner> owner_;
  CSerialPort port_;
};

TEST_F(SerialBridgeTest, ThreeBytesTogetherAreOneChunk) {
  OpenAndRead();
  EXPECT_EQ(port_.PortNumber(), 3);
  EXPECT_EQ(port_.DevicePath(), pty_->a());
  Send(std::string("\x01\xA0\xFF", 3));
  ASSERT_TRUE(zpt::test::waitUntil([&] { return owner_->Bytes().size() == 3; }));
  EXPECT_EQ(owner_->Bytes(), std::string("\x01\xA0\xFF", 3));
  EXPECT_EQ(owner_->counts, (std::vector<int>{3}));
}

TEST_F(SerialBridgeTest, LongWritesArriveWholeAndInOrder) {
  OpenAndRead();
  std::string sent;
  for (int n : {300, 4096, 5000}) {
    std::string block(static_cast<std::size_t>(n), '\0');
    for (int i = 0; i < n; ++i) block[i] = static_cast<char>((i * 31 + n) & 0xFF);
    Send(block);
    sent += block;
  }
  ASSERT_TRUE(zpt::test::waitUntil([&] { return owner_->Bytes().size() >= sent.size(); }, 5000));
  EXPECT_EQ(owner_->Bytes(), sent);
  for (int c : owner_->counts) EXPECT_LE(c, 4096);
}

TEST_F(SerialBridgeTest, ExclusiveAndMissingPorts) {
  OpenAndRead();
  CSerialPort second;
  EXPECT_EQ(second.Open(owner_, {3, 8, 0, 0, 9600}), 0);
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(second.Open(owner_, {9, 8, 0, 0, 9600}), 0);  // /dev/ttyS8: not there
  EXPECT_EQ(second.StartReadThread(), 0);
}

// Close stops and joins the reader at once, whether it waits for bytes or for an owner that
// never takes its chunk; nothing is delivered after it.
TEST_F(SerialBridgeTest, CloseJoinsTheReader) {
  OpenAndRead();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto t0 = Clock::now();
  port_.Close();
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(300));
  EXPECT_FALSE(port_.Running());
  EXPECT_FALSE(port_.IsOpen());
  Send("late");
  EXPECT_TRUE(zpt::test::staysFalse([&] { return !owner_->Bytes().empty(); }, 200));

  owner_->takes = false;
  OpenAndRead();
  Send("stuck");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  t0 = Clock::now();
  port_.Close();
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(600));
}

// A far end that goes away ends the reader, which reports it and then costs nothing.
TEST_F(SerialBridgeTest, HangUpEndsTheReaderCheaply) {
  OpenAndRead();
  ::close(far_);
  far_ = -1;
  pty_->close();
  ASSERT_TRUE(zpt::test::waitUntil([&] { return owner_->hangUps == 1; }, 2000));
  ASSERT_TRUE(zpt::test::waitUntil([&] { return !port_.Running(); }, 1000));
  const double cpu = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  EXPECT_LT(CpuSeconds() - cpu, 0.010);
  port_.Close();
}

TEST_F(SerialBridgeTest, TwoHundredOpenCloseCycles) {
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(port_.Open(owner_, {3, 8, 0, 0, 9600}), 1) << i;
    ASSERT_EQ(port_.StartReadThread(), 1) << i;
    if (i % 50 == 0) Send("x");
    port_.Close();
  }
  EXPECT_FALSE(port_.IsOpen());
}

}  // namespace
