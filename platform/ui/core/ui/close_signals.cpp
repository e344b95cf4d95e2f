#include "ui/close_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <memory>

#include "ui/messaging.h"

namespace ui {
namespace {

std::atomic<int> writeEnd{-1};

void OnSignal(int) {
  const int saved = errno;
  const int fd = writeEnd.load();
  const char byte = 1;
  if (fd >= 0) (void)!write(fd, &byte, 1);  // a full pipe already holds a pending close
  errno = saved;
}

struct Watch {
  int fds[2] = {-1, -1};
  HWND target = kNoWindow;
  struct sigaction oldTerm {
  }, oldInt{};
  std::unique_ptr<QSocketNotifier> notifier;

  ~Watch() {
    writeEnd.store(-1);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
    notifier.reset();
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
};

std::unique_ptr<Watch>& current() {
  static std::unique_ptr<Watch> w;
  return w;
}

}  // namespace

bool PostCloseOnSignals(HWND target) {
  StopCloseOnSignals();
  auto w = std::make_unique<Watch>();
  w->target = target;
  if (pipe2(w->fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  writeEnd.store(w->fds[1]);
  if (sigaction(SIGTERM, &sa, &w->oldTerm) != 0 || sigaction(SIGINT, &sa, &w->oldInt) != 0) return false;
  w->notifier = std::make_unique<QSocketNotifier>(w->fds[0], QSocketNotifier::Read);
  Watch* raw = w.get();
  QObject::connect(w->notifier.get(), &QSocketNotifier::activated, [raw] {
    char buf[64];
    while (read(raw->fds[0], buf, sizeof buf) > 0) {
    }
    (void)PostMessage(raw->target, WM_CLOSE, 0, 0);  // a target that is gone is closed already
  });
  current() = std::move(w);
  return true;
}

void StopCloseOnSignals() { current().reset(); }

}  // namespace ui
