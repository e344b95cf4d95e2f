#pragma once
// CChangeSaveFolderDlg (template 242): the save folder's new name. The typed text is normalised
// as it changes (the example line follows); OK checks it and has the main window move the
// folder on every drive (DialogHost::ChangeSaveFolder, which also writes "SAVE_FOLDER", moving
// the folders back when that fails, and starts the space keeper again). A refusal keeps the
// dialog open with its box and the focus back in the edit.
#include "manager/core/dialog_host.h"
#include "ui/dialog.h"

namespace mgr {

class CChangeSaveFolderDlg : public ui::Dialog {
 public:
  CChangeSaveFolderDlg(ui::Window* parent, DialogHost& host);
  ~CChangeSaveFolderDlg() override;

  const std::string& CurrentFolder() const { return current_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override;

 private:
  static ui::DialogTemplate Template();
  void Refuse(const std::string& text, bool select);

  DialogHost& host_;
  std::string current_;
};

}  // namespace mgr
