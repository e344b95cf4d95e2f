#include "instance_knocks.h"

#include "driver_report.h"
#include "ui/socket_notify.h"
#include "ui/window_state.h"
#include "viewer_messages.h"

namespace viewer::app {

bool InstanceKnocks::Listen(const char* mutexName, ui::Window* mainWindow) {
  if (listener_.listen(mutexName) != win::ERROR_SUCCESS) return false;
  main_ = mainWindow;
  hook_ = ui::HookWindow(
      main_->hwnd(),
      [this](ui::HWND, ui::UINT m, ui::WPARAM wp, ui::LPARAM lp, const ui::NextHandler& next) -> ui::LRESULT {
        if (m != WM_INSTANCE_KNOCK) return next(m, wp, lp);
        if (listener_.takeKnocks() > 0) {
          ui::RestoreAndRaise(main_);
          report("restored=1");
        }
        return 0;
      });
  return ui::AsyncSelect(listener_.fd(), main_->hwnd(), WM_INSTANCE_KNOCK, ui::FD_ACCEPT);
}

InstanceKnocks::~InstanceKnocks() {
  if (main_ && !main_->IsDestroyed()) {
    // On the live main window these cannot fail; the listener closes with this object anyway.
    (void)ui::AsyncSelect(listener_.fd(), main_->hwnd(), 0, 0);
    if (hook_) (void)ui::UnhookWindow(main_->hwnd(), hook_);
  }
  listener_.close();
}

}  // namespace viewer::app
