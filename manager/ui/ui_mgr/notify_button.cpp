#include "ui_mgr/notify_button.h"

#include "ui_mgr/ctrl_messages.h"

namespace mgr {

void CNotifyButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  NotifyMainWindow(WM_CTRL_LBUTTONDOWN, static_cast<ui::WPARAM>(id()), ControlParam(this));
}

}  // namespace mgr
