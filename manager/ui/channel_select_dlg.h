#pragma once
// CChannelSelectDlg (template 141): a visible cell's channel pop-up, a modeless child of the
// cell shown only with the audio console. Push-like buttons "1".."16" (1150..1165) of which one
// is checked, "ALL OFF" (1166) and the label 1084 with the checked channel. Every click goes to
// the main window as WM_CTRL_CLICKED with the button id and, in lParam, the check state and the
// pop-up's own cell (PackChannelPopupValue), so the main window acts on that cell's device.
#include "manager/core/small_dialogs_model.h"
#include "ui/dialog.h"

namespace mgr {

class CColorStatic;

class CChannelSelectDlg : public ui::Dialog {
 public:
  CChannelSelectDlg(ui::Window* cell, int view);
  ~CChannelSelectDlg() override;

  int View() const { return view_; }
  int Label() const { return model_.Label(); }
  // The next "ALL OFF" only clears this (the main window resets the pop-up quietly).
  void SetQuiet(bool quiet) { model_.SetQuiet(quiet); }
  // The pop-up at the cell's bottom-right corner (148 wide on a cell of 350 or more, else 25:
  // the label only), or moved away and hidden.
  void Place(bool show);

 protected:
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnSize(int, int) override;
  void OnKeyDown(unsigned vk) override;
  void OnKeyUp(unsigned vk) override;
  void OnSysCommand(ui::WPARAM) override {}
  void OnOK() override {}
  void OnCancel() override {}

 private:
  static ui::DialogTemplate Template();
  void Notify(int id, int state);
  void ShowLabel();

  int view_;
  ChannelSelectModel model_;
  CColorStatic* label_ = nullptr;
};

}  // namespace mgr
