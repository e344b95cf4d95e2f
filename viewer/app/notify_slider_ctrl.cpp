#include "notify_slider_ctrl.h"

#include "ui/messaging.h"
#include "viewer_messages.h"

namespace viewer::app {

ui::LRESULT CNotifySliderCtrl::WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  int what = -1;
  if (msg == ui::WM_LBUTTONDOWN) what = 0;
  else if (msg == ui::WM_LBUTTONUP) what = 1;
  else if (msg == ui::WM_MOUSEMOVE && (wp & (ui::MK_LBUTTON | ui::MK_RBUTTON | ui::MK_MBUTTON)) == ui::MK_LBUTTON)
    what = 2;
  if (what >= 0)
    if (ui::Window* parent = ParentWindow())
      (void)ui::PostMessage(parent->hwnd(), WM_SLIDER_MOUSE, ui::WPARAM(what),
                            0);  // a window that is gone hears nothing
  return ui::Slider::WindowProc(msg, wp, lp);
}

}  // namespace viewer::app
