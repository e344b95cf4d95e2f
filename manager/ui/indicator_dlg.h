#pragma once
// CIndicatorDlg (template 121): the digital-input lamp of a visible cell, a hidden 32 x 32 child
// of the cell. Shown on a digital-input start; HideLater arms its timer (2 s), which hides it.
#include "ui/dialog.h"

namespace mgr {

class CIndicatorDlg : public ui::Dialog {
 public:
  static constexpr std::uint32_t kHideMs = 2000;
  explicit CIndicatorDlg(ui::Window* cell);
  ~CIndicatorDlg() override;

  void Show();
  void HideLater(std::uint32_t ms = kHideMs);

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnTimer(std::uint32_t id) override;
  void OnDestroy() override { (void)KillTimer(0); }  // on our own window, or one already going
  void OnOK() override {}
  void OnCancel() override {}

 private:
  static ui::DialogTemplate Template();
};

}  // namespace mgr
