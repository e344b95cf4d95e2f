#include "manager/ui/audio_image_button.h"

#include "manager/core/main_window_state.h"
#include "manager/ui/ctrl_messages.h"

namespace mgr {
namespace {
bool AudioPresent() {
  const MainWindowState* s = GetMainWindowState();
  return s && s->AudioOutputPresent();
}
}  // namespace

void CAudioImageButton::OnLButtonDown(ui::WPARAM keys, ui::Point p) {
  if (AudioPresent()) CImageButton::OnLButtonDown(keys, p);
}

void CAudioImageButton::OnLButtonUp(ui::WPARAM, ui::Point) {
  if (AudioPresent()) NotifyClicked();
}

void CAudioImageButton::OnMouseLeave() {
  const MainWindowState* s = GetMainWindowState();
  if (AudioPresent() && s->MicrophoneOn()) ShowSecond();
  else ShowNormal();
  CImageButton::OnMouseLeave();
}

void CAudioImageButton::OnRButtonUp(ui::WPARAM, ui::Point) {
  NotifyMainWindow(WM_CTRL_RCLICKED, static_cast<ui::WPARAM>(id()), ControlParam(this));
}

}  // namespace mgr
