#include "ui/message_loop.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include "ui/messaging.h"

namespace ui {

bool RunMessagesUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (done && done()) return true;
    if (std::chrono::steady_clock::now() >= end) return done ? done() : false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    DispatchPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void RunMessagesFor(int ms) { RunMessagesUntil({}, ms); }

}  // namespace ui
