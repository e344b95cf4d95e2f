#pragma once
// The speaker (mute) button: acts only while the computer has an audio output device; its
// picture follows the "mute" setting (second picture while the speaker is on).
#include "manager/ui/image_button.h"

namespace mgr {

class CMuteImageButton : public CImageButton {
 public:
  using CImageButton::CImageButton;

  // As CImageButton's, then the second picture when initialState is 1.
  bool LoadBitmaps(int normal, int pressed, int second, int initialState);
  void SetBitmaps(ui::Bitmap normal, ui::Bitmap pressed, ui::Bitmap second, int initialState);

 protected:
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override;
};

}  // namespace mgr
