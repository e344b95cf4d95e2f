#pragma once
// A slider that tells its parent about the pointer: left press, left release and moves with
// the left button held are posted as WM_SLIDER_MOUSE (wParam 0, 1, 2) before the slider
// handles them.
#include "ui/value_controls.h"

namespace viewer::app {

class CNotifySliderCtrl : public ui::Slider {
 public:
  CNotifySliderCtrl(ui::Window* parent, int id) : ui::Slider(parent, id) {}

 protected:
  ui::LRESULT WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
};

}  // namespace viewer::app
