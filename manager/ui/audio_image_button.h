#pragma once
// The microphone (talk-back) button: acts only while the computer has an audio output device;
// its picture follows the main window's microphone switch. A right click always reports
// WM_CTRL_RCLICKED (the main window opens the talk channel choice).
#include "manager/ui/image_button.h"

namespace mgr {

class CAudioImageButton : public CImageButton {
 public:
  using CImageButton::CImageButton;

 protected:
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override;
  void OnRButtonUp(ui::WPARAM keys, ui::Point p) override;
};

}  // namespace mgr
