#include "media/window_target.h"

#include <mutex>
#include <utility>

namespace media {
namespace {
std::mutex g_mutex;
WindowPoster& poster() {
  static WindowPoster* p = new WindowPoster;
  return *p;
}
}  // namespace

WindowPoster setWindowPoster(WindowPoster p) {
  std::lock_guard lock(g_mutex);
  return std::exchange(poster(), std::move(p));
}

bool postToWindow(OAHWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  WindowPoster p;
  {
    std::lock_guard lock(g_mutex);
    p = poster();
  }
  return p && window && p(window, message, wParam, lParam);
}

}  // namespace media
