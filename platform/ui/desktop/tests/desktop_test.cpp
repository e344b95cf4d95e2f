// The desktop seams against fake peers on a private bus: a dbus-daemon of the test's own
// stands for both the session and the system bus; the screen saver and logind are played
// by objects on a second connection to it.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/desktop_inhibit.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"
#include "ui/suspend_notice.h"

namespace ui {
namespace {

// A private dbus-daemon; its address goes into both bus variables before any connection.
struct PrivateBus {
  pid_t pid = -1;
  std::string address;
  PrivateBus() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address", nullptr);
      _exit(127);
    }
    close(fds[1]);
    char buf[512];
    std::size_t n = 0;
    while (n < sizeof buf - 1) {
      ssize_t r = read(fds[0], buf + n, 1);
      if (r <= 0 || buf[n] == '\n') break;
      ++n;
    }
    close(fds[0]);
    address.assign(buf, n);
  }
  ~PrivateBus() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

PrivateBus* bus = nullptr;

class FakeScreenSaver : public QDBusVirtualObject {
 public:
  std::vector<std::string> calls;
  quint32 next = 41;
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
    calls.push_back(m.member().toStdString());
    if (m.member() == "Inhibit") c.send(m.createReply(QVariant::fromValue(++next)));
    else if (m.member() == "UnInhibit") {
      EXPECT_EQ(m.arguments().value(0).toUInt(), next);
      c.send(m.createReply());
    }
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
};

class FakeLogind : public QDBusVirtualObject {
 public:
  int heldWriteEnd = -1;  // our end of the inhibitor's pipe
  int inhibits = 0;
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
    if (m.member() != "Inhibit") return false;
    ++inhibits;
    EXPECT_EQ(m.arguments().value(0).toString(), "sleep");
    EXPECT_EQ(m.arguments().value(3).toString(), "delay");
    int fds[2];
    if (pipe(fds) != 0) return false;
    if (heldWriteEnd >= 0) close(heldWriteEnd);
    heldWriteEnd = fds[1];
    QDBusUnixFileDescriptor fd(fds[0]);
    close(fds[0]);
    c.send(m.createReply(QVariant::fromValue(fd)));
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
  // The inhibitor is let go when no one holds the other end any more.
  bool Released() const {
    pollfd p{heldWriteEnd, POLLOUT, 0};
    return heldWriteEnd >= 0 && poll(&p, 1, 0) == 1 && (p.revents & POLLERR);
  }
  void Signal(QDBusConnection& c, bool start) {
    QDBusMessage s =
        QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    s << start;
    c.send(s);
  }
};

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus || bus->address.empty()) GTEST_SKIP() << "no dbus-daemon";
    peer_ = QDBusConnection::connectToBus(QString::fromStdString(bus->address), "peer");
    ASSERT_TRUE(peer_.isConnected());
  }
  void TearDown() override { QDBusConnection::disconnectFromBus("peer"); }
  QDBusConnection peer_{QString()};
};

TEST_F(Desktop, ScreenSaverInhibitedWhileEitherIsAskedAndLetGoWithItsCookie) {
  FakeScreenSaver saver;
  ASSERT_TRUE(peer_.registerService("org.freedesktop.ScreenSaver"));
  ASSERT_TRUE(peer_.registerVirtualObject("/org/freedesktop/ScreenSaver", &saver));
  SetScreenSaverActive(false);
  SetDisplayRequired(true);
  ASSERT_TRUE(RunMessagesUntil([] { return DesktopInhibitHeld(); }, 5000));
  SetScreenSaverActive(true);  // the display is still required: held
  RunMessagesFor(100);
  EXPECT_TRUE(DesktopInhibitHeld());
  SetDisplayRequired(false);
  ASSERT_TRUE(RunMessagesUntil([&] { return saver.calls.size() >= 2; }, 5000));
  EXPECT_EQ(saver.calls, (std::vector<std::string>{"Inhibit", "UnInhibit"}));
  EXPECT_FALSE(DesktopInhibitHeld());
  // Asked and let go again before the answer came: the cookie is returned once it arrives.
  SetScreenSaverActive(false);
  SetScreenSaverActive(true);
  ASSERT_TRUE(RunMessagesUntil([&] { return saver.calls.size() >= 4; }, 5000));
  EXPECT_EQ(saver.calls[3], "UnInhibit");
  EXPECT_FALSE(DesktopInhibitWanted());
}

TEST_F(Desktop, SleepWaitsForTheWindowsAnswerThenTheInhibitorGoesAndComesBackAfterResume) {
  FakeLogind logind;
  ASSERT_TRUE(peer_.registerService("org.freedesktop.login1"));
  ASSERT_TRUE(peer_.registerVirtualObject("/org/freedesktop/login1", &logind));
  std::vector<WPARAM> got;
  bool releasedWhileHandling = true;
  HWND w = CreateMessageWindow([&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_POWERBROADCAST) {
      got.push_back(wp);
      if (wp == PBT_APMQUERYSUSPEND) releasedWhileHandling = logind.Released();
      return 1;
    }
    return 0;
  });
  SuspendNotice notice(w);
  ASSERT_TRUE(RunMessagesUntil([&] { return notice.Holding(); }, 5000));
  EXPECT_FALSE(logind.Released());
  logind.Signal(peer_, true);
  ASSERT_TRUE(RunMessagesUntil([&] { return !got.empty(); }, 5000));
  EXPECT_FALSE(releasedWhileHandling);  // still held while the window did its work
  EXPECT_TRUE(RunMessagesUntil([&] { return logind.Released(); }, 5000));
  logind.Signal(peer_, false);
  ASSERT_TRUE(RunMessagesUntil([&] { return logind.inhibits == 2 && notice.Holding(); }, 5000));
  EXPECT_EQ(got, (std::vector<WPARAM>{PBT_APMQUERYSUSPEND, PBT_APMRESUMEAUTOMATIC}));
  EXPECT_TRUE(DestroyWindow(w));
}

}  // namespace
}  // namespace ui

// The bus connections run on Qt's own D-Bus thread (a QDaemonThread made inside QDBusConnection),
// whose thread data that thread frees on its way out; under load it may still be on its way when
// the leak check runs at exit, which then reports that data (152 bytes, with its posted-event
// list). Stacks are taken through Qt's frames (they have no frame pointers) so that the one
// suppression names exactly that allocation and no leak of ours.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:QDaemonThread::QDaemonThread\n"; }

int main(int argc, char** argv) {
  ui::PrivateBus privateBus;
  ui::bus = &privateBus;
  if (!privateBus.address.empty()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", privateBus.address.c_str(), 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", privateBus.address.c_str(), 1);
  }
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
