// Keeping a page open for outside input (xdotool): commands on standard input, one a line.
#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QWindow>

#include <unistd.h>

#include <string>

#include "gallery_output.h"
#include "pages.h"

namespace gallery {

int StayOpen(ui::Window* shown) {
  // Outside input aims at the window's place on the screen: only once it is really there.
  QElapsedTimer waited;
  waited.start();
  while ((!shown->windowHandle() || !shown->windowHandle()->isExposed()) && waited.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  PrintLine("ready");
  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buf[512];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      input.setEnabled(false);
      QApplication::quit();
      return;
    }
    pending.append(buf, static_cast<std::size_t>(n));
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (line == "quit") {
        QApplication::quit();
      } else if (line.rfind("screenshot ", 0) == 0) {
        PrintLine(SaveScreenshot(shown, line.substr(11)) ? "screenshot=ok" : "screenshot=failed");
      } else if (line == "sync") {
        PrintLine("synced");  // everything before it was handled
      }
    }
  });
  QApplication::exec();
  return 0;
}

}  // namespace gallery
