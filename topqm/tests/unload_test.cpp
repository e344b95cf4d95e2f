// The notify window is given up when the library is unloaded, and not when a host thread ends.
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

#include "testing/netns_pair.h"
#include "ui/messaging.h"
#include "ui/timers.h"

namespace {

using zpt::test::NetnsPair;

struct Library {
  Library() {
    handle = dlopen((zpt::test::programDir() + "/libTOPQM.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    set = reinterpret_cast<int (*)(ui::HWND)>(dlsym(handle, "topqSetNotifyWindow"));
    release = reinterpret_cast<int (*)()>(dlsym(handle, "topqReleaseNotifyWindow"));
    search = reinterpret_cast<int (*)(int)>(dlsym(handle, "topqSearch"));
  }
  void unload() {
    if (handle) dlclose(handle);
    handle = nullptr;
  }
  ~Library() { unload(); }
  void* handle = nullptr;
  int (*set)(ui::HWND) = nullptr;
  int (*release)() = nullptr;
  int (*search)(int) = nullptr;
};

bool portFree(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

TEST(TopqmUnload, ThreadEndKeepsTheWindowAndUnloadReleasesIt) {
  std::string why;
  auto pair = NetnsPair::create(why);
  if (!pair) GTEST_SKIP() << why;
  ASSERT_TRUE(pair->enterPc());
  int messages = 0;
  const ui::HWND window = ui::CreateMessageWindow([&](ui::HWND, ui::UINT, ui::WPARAM, ui::LPARAM) {
    ++messages;
    return ui::LRESULT{0};
  });
  {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    ASSERT_EQ(lib.set(window), -1);
    ASSERT_EQ(lib.search(-1), -1);
    EXPECT_FALSE(portFree(32153));
    std::thread([] {}).join();
    EXPECT_EQ(lib.set(window), 2003);  // still the notify window
    EXPECT_FALSE(portFree(32153));
    lib.unload();
  }
  EXPECT_TRUE(portFree(32153));  // the sockets went with the library
  // The window works on without the library's hook in front of its procedure.
  EXPECT_EQ(ui::SendMessage(window, ui::WM_USER + 1, 0, 0), 0);
  EXPECT_EQ(messages, 1);
  Library again;
  ASSERT_NE(again.handle, nullptr);
  EXPECT_EQ(again.set(window), -1);
  EXPECT_EQ(again.release(), -1);
  EXPECT_TRUE(ui::DestroyWindow(window));
}

}  // namespace
