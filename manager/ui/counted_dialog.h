#pragma once
// The base of the manager's modal dialogs: a program-wide count of open dialogs, which the
// application's key filter reads (the main window's shortcuts work only while it is 0).
#include "ui/dialog.h"

namespace mgr {

class CCountedDialog : public ui::Dialog {
 public:
  CCountedDialog(const ui::DialogTemplate& t, ui::Window* parent);
  ~CCountedDialog() override;

  // True between initialisation and destruction of the window.
  bool IsCounted() const { return counted_; }

 protected:
  // Raises the count at WM_INITDIALOG and lowers it after WM_DESTROY. Only a dialog that
  // raised the count lowers it: a dialog destroyed without having been shown leaves it.
  ui::LRESULT WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;

 private:
  bool counted_ = false;
};

// Open counted dialogs; never below 0. User-interface thread only.
int GetOpenDialogCount();

}  // namespace mgr
