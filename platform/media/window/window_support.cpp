#include "media/window/window_support.h"

#include "media/window/ui_video_surface.h"
#include "media/window_target.h"
#include "ui/messaging.h"

namespace media {

void installWindowSupport() {
  setWindowPoster([](OAHWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return ui::PostMessage(ui::HWND(window), message, ui::WPARAM(wParam), ui::LPARAM(lParam));
  });
  setVideoSurfaceFactory([] { return std::make_unique<UiVideoSurface>(); });
}

}  // namespace media
