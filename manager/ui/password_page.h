#pragma once
// CPasswordPage (template 254): the settings dialog's "Password" page: "Enable password" and
// the password with its confirmation (both masked). Apply stores it through the password store.
#include "manager/core/companion_libraries.h"
#include "ui/dialog.h"

namespace mgr {

class CPasswordPage : public ui::Dialog {
 public:
  static constexpr int kEnable = 1230, kPassword = 1172, kConfirm = 1175, kPasswordLabel = 1234, kConfirmLabel = 1235,
                       kFrame = 1233;
  CPasswordPage(ui::Window* parent, const SecureFunctions& store);
  ~CPasswordPage() override;

  // 1 accepted (or switched off), 0 the settings dialog stays (a box was shown).
  int Apply();
  void EnablePage(bool on);

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnSysCommand(ui::WPARAM) override {}

 private:
  static ui::DialogTemplate Template();
  void FollowCheck();

  const SecureFunctions& store_;
  bool pageOn_ = false;
};

}  // namespace mgr
