#include "manager/ui/notify_button.h"

#include "manager/ui/ctrl_messages.h"

namespace mgr {

void CNotifyButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  NotifyMainWindow(WM_CTRL_LBUTTONDOWN, static_cast<ui::WPARAM>(id()), ControlParam(this));
}

}  // namespace mgr
