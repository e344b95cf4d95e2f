#pragma once
// CPtzPadDlg (template 265): the pan/tilt pad the PTZ menu runs modally. Hold buttons U, L, R, D
// and E (6112..6116, pointer tracking, marked as movements: every start ends with one stop)
// report press and release to the main window, which moves the camera. The close button X
// (6111) and Escape end it with IDOK; Enter does nothing.
#include "ui/dialog.h"

namespace mgr {

class CHoldButton;

class CPtzPadDlg : public ui::Dialog {
 public:
  static constexpr int kClose = 6111, kUp = 6112, kLeft = 6113, kRight = 6114, kDown = 6115, kEnter = 6116;
  static constexpr int kSpeed = 60;
  CPtzPadDlg(ui::Window* parent, bool fullScreen);
  ~CPtzPadDlg() override;

  CHoldButton* Button(int id) const;

 protected:
  bool OnInitDialog() override;
  void OnEraseBackground(ui::Painter& p) override;
  void OnOK() override {}
  void OnCancel() override { EndDialog(ui::IDOK); }

 private:
  static ui::DialogTemplate Template();
  bool fullScreen_;
};

}  // namespace mgr
