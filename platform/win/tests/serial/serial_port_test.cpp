// Serial ports against socat's pseudo terminals (a null-modem cable): the far end is the other
// terminal, read and written by the test; line settings are read back with TCGETS2 on a
// descriptor of the test's own.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "testing/pty_pair.h"
#include "testing/temp_dir.h"
#include "testing/wait.h"
#include "win/serial_port.h"

namespace {

using namespace win;
using Clock = std::chrono::steady_clock;

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pty_ = std::make_unique<zpt::test::PtyPair>(dir_.path());
    if (!pty_->ok()) GTEST_SKIP() << pty_->why();
    far_ = ::open(pty_->b().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(far_, 0);
  }
  void TearDown() override {
    if (far_ >= 0) ::close(far_);
  }
  // The settings as the kernel holds them, through a descriptor of the test's own (the port is
  // in exclusive mode, which only root passes); false when it cannot be opened.
  bool Held(const std::string& path, termios2& t) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::ioctl(fd, TCGETS2, &t) == 0;
    ::close(fd);
    return ok;
  }
  std::string ReadFar(std::size_t want, int ms = 2000) {
    std::string got;
    zpt::test::waitUntil(
        [&] {
          char buf[512];
          const ssize_t n = ::read(far_, buf, sizeof buf);
          if (n > 0) got.append(buf, static_cast<std::size_t>(n));
          return got.size() >= want;
        },
        ms, 2);
    return got;
  }
  zpt::test::TempDir dir_{"serial"};
  std::unique_ptr<zpt::test::PtyPair> pty_;
  int far_ = -1;
};

TEST(SerialDevicePath, DefaultsAndPortsIni) {
  zpt::test::TempDir prog("serial-prog");
  EXPECT_EQ(serialDevicePath(1, prog.path()), "/dev/ttyS0");
  EXPECT_EQ(serialDevicePath(11, prog.path()), "/dev/ttyS10");
  EXPECT_EQ(serialDevicePath(0, prog.path()), "");
  EXPECT_EQ(serialDevicePath(256, prog.path()), "");
  std::ofstream(prog.file("Ports.ini")) << "[Ports]\r\ncom2 = /dev/ttyUSB0\r\nCOM3=relative/tty\r\n";
  EXPECT_EQ(serialDevicePath(2, prog.path()), "/dev/ttyUSB0");
  EXPECT_EQ(serialDevicePath(3, prog.path()), "/dev/ttyS2");  // not a device path: the default
  EXPECT_EQ(serialDevicePath(4, prog.path()), "/dev/ttyS3");
}

TEST(SerialOpen, MissingDeviceAndNotATerminal) {
  zpt::test::TempDir dir("serial-open");
  SerialPort port;
  EXPECT_EQ(port.OpenPath(dir.file("nothing")), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(port.IsOpen());
  std::ofstream(dir.file("plain")) << "x";
  EXPECT_EQ(port.OpenPath(dir.file("plain")), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, OpenIsExclusiveUntilClosed) {
  SerialPort first, second;
  ASSERT_EQ(first.OpenPath(pty_->a()), ERROR_SUCCESS);
  EXPECT_EQ(first.OpenPath(pty_->a()), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(second.OpenPath(pty_->a()), ERROR_ACCESS_DENIED);
  first.Close();
  EXPECT_EQ(second.OpenPath(pty_->a()), ERROR_SUCCESS);
}

TEST_F(SerialPortTest, AnyBaudAndEveryParityReadBack) {
  SerialPort port;
  ASSERT_EQ(port.OpenPath(pty_->a()), ERROR_SUCCESS);
  struct Case {
    std::uint32_t baud;
    std::uint8_t bits, parity, stop;
    tcflag_t set, clear;
  };
  const Case cases[] = {
      {14400, 8, NOPARITY, ONESTOPBIT, CS8, PARENB | CSTOPB},
      {56000, 7, EVENPARITY, TWOSTOPBITS, CS7 | PARENB | CSTOPB, PARODD | CMSPAR},
      {9600, 8, ODDPARITY, ONESTOPBIT, CS8 | PARENB | PARODD, CMSPAR},
      {4800, 6, MARKPARITY, ONESTOPBIT, CS6 | PARENB | PARODD | CMSPAR, 0},
      {250000, 5, SPACEPARITY, ONE5STOPBITS, CS5 | PARENB | CMSPAR | CSTOPB, PARODD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    SerialLine line;
    line.baudRate = c.baud, line.byteSize = c.bits, line.parity = c.parity, line.stopBits = c.stop;
    const tcflag_t flags = serialControlFlags(line);
    EXPECT_EQ(flags & c.set, c.set);
    EXPECT_EQ(flags & c.clear, 0u);
    EXPECT_EQ(flags & (CREAD | CLOCAL | CRTSCTS), static_cast<tcflag_t>(CREAD | CLOCAL));
    ASSERT_EQ(port.SetLine(line), ERROR_SUCCESS);
    // A pseudo terminal keeps the speed and the stop bits; it always reports 8 bits, no parity.
    termios2 t{};
    if (Held(pty_->a(), t)) {
      EXPECT_EQ(t.c_ospeed, c.baud);
      EXPECT_EQ(t.c_ispeed, c.baud);
      EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));
      EXPECT_EQ(t.c_cflag & CSTOPB, c.set & CSTOPB);
      EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
      EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    } else {
      EXPECT_NE(::geteuid(), 0u) << "root passes the exclusive mode";
    }
    SerialLine back;
    ASSERT_EQ(port.GetLine(back), ERROR_SUCCESS);
    EXPECT_EQ(back.baudRate, c.baud);
  }
  SerialLine bad;
  bad.byteSize = 9;
  EXPECT_EQ(port.SetLine(bad), ERROR_INVALID_PARAMETER);
  bad = {};
  bad.parity = 5;
  EXPECT_EQ(port.SetLine(bad), ERROR_INVALID_PARAMETER);
}

TEST_F(SerialPortTest, BytesBothWaysInOrder) {
  SerialPort port;
  ASSERT_EQ(port.OpenPath(pty_->a()), ERROR_SUCCESS);
  ASSERT_EQ(port.SetLine({}), ERROR_SUCCESS);
  ASSERT_EQ(port.Purge(), ERROR_SUCCESS);
  EXPECT_EQ(port.WaitForBytes(50), SerialWait::TimedOut);
  std::string sent(3000, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7);
  ASSERT_EQ(::write(far_, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  std::string got;
  while (got.size() < sent.size() && port.WaitForBytes(2000) == SerialWait::Ready) {
    char buf[4096];
    const ssize_t n = port.Read(buf, sizeof buf);
    ASSERT_GE(n, 0);
    got.append(buf, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, sent);
  EXPECT_EQ(port.Write("\x01\xA0\xFF", 3), 3);
  EXPECT_EQ(ReadFar(3), "\x01\xA0\xFF");
}

TEST_F(SerialPortTest, InterruptWakesAWaitingReader) {
  SerialPort port;
  ASSERT_EQ(port.OpenPath(pty_->a()), ERROR_SUCCESS);
  SerialWait result = SerialWait::Failed;
  const auto start = Clock::now();
  std::thread reader([&] { result = port.WaitForBytes(-1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  port.Interrupt();
  reader.join();
  EXPECT_EQ(result, SerialWait::Interrupted);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(port.WaitForBytes(-1), SerialWait::Interrupted);  // stays in force
}

TEST_F(SerialPortTest, FarEndGoneIsAHangUp) {
  SerialPort port;
  ASSERT_EQ(port.OpenPath(pty_->a()), ERROR_SUCCESS);
  ::close(far_);
  far_ = -1;
  pty_->close();
  const auto start = Clock::now();
  EXPECT_EQ(port.WaitForBytes(5000), SerialWait::HangUp);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace
