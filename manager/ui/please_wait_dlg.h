#pragma once
// CPleaseWaitDlg (template 122): "Please Wait..." while a resolution change is pending. A close
// (the main window's, once the new frame size arrived; also one sent before its loop runs) ends
// it with 1; after 8.5 s it shows "Resolution Failed..." and ends with 2 10 ms later.
#include "ui/dialog.h"

namespace mgr {

class CPleaseWaitDlg : public ui::Dialog {
 public:
  static constexpr int kClosed = 1, kTimedOut = 2;
  static constexpr std::uint32_t kWaitMs = 8500;
  explicit CPleaseWaitDlg(ui::Window* parent);
  ~CPleaseWaitDlg() override;

 protected:
  bool OnInitDialog() override;
  void OnTimer(std::uint32_t id) override;
  void OnClose() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnDestroy() override;

 private:
  static ui::DialogTemplate Template();
};

}  // namespace mgr
