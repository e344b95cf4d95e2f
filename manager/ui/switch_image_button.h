#pragma once
// The caption display switch button: its picture follows the main window's caption switch
// ("captiondisplay"), which the main window flips when it hears the click.
#include "manager/ui/image_button.h"

namespace mgr {

class CSwitchImageButton : public CImageButton {
 public:
  using CImageButton::CImageButton;

 protected:
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override;
};

}  // namespace mgr
