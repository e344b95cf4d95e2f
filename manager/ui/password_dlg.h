#pragma once
// CPasswordDlg (template 104): asks for the administrator password at start, before the main
// window closes and before the system settings open. DoModal gives IDOK only for a password
// the store accepts, IDCANCEL otherwise. After three refusals OK rests a while (1 s, doubling up
// to 30 s) before it takes the next try. System commands are swallowed.
#include <chrono>

#include "manager/core/password_gate.h"
#include "manager/ui/counted_dialog.h"

namespace mgr {

class CPasswordDlg : public CCountedDialog {
 public:
  CPasswordDlg(ui::Window* parent, int (*isAdmin)(const char*));

  // OK is resting after refusals (its presses are not taken).
  bool IsResting() const { return resting_; }
  int Refusals() const { return backoff_.Refusals(); }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnTimer(std::uint32_t id) override;
  void OnPaint(ui::Painter& p) override;
  void OnSysCommand(ui::WPARAM) override {}

 private:
  static ui::DialogTemplate Template();
  void Rest(std::chrono::milliseconds ms);

  int (*isAdmin_)(const char*);
  PasswordBackoff backoff_;
  bool resting_ = false;
};

}  // namespace mgr
