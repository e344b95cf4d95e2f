#include "manager/ui/ctrl_messages.h"

#include "ui/messaging.h"
#include "ui/window.h"

namespace mgr {

bool TryNotifyMainWindow(ui::UINT msg, ui::WPARAM id, ui::LPARAM value, ui::LRESULT* result) {
  const ui::HWND main = ui::MainWindowHandle();
  if (main == ui::kNoWindow) return false;
  return ui::TrySendMessage(main, msg, id, value, result);
}

ui::LRESULT NotifyMainWindow(ui::UINT msg, ui::WPARAM id, ui::LPARAM value) {
  ui::LRESULT r = 0;
  return TryNotifyMainWindow(msg, id, value, &r) ? r : 0;
}

}  // namespace mgr
