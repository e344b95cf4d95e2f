#pragma once
// The main window's drive list: the fixed and network drives by their display names, in drive
// letter order. Choosing one hides the list and tells the parent (WM_NOTIFY code 133).
#include <string>
#include <vector>

#include "ui/choice_controls.h"

namespace mgr {

class CDriveListBox : public ui::ListBox {
 public:
  static constexpr int kChosenCode = 133;
  static constexpr int kMaxDrives = 32;  // the root buffer: 128 bytes, 4 per drive

  CDriveListBox(ui::Window* parent, int id) : ui::ListBox(parent, id) {}

  // Lists the drives; the entry count, or -2 when the drive strings cannot be read (the list
  // then stays empty). Entries stay in the order added. The owner empties the list first.
  int FillDrives();
  // The root of an entry ("D:\"), -1 for the selection; empty for none.
  std::string GetDrive(int entry = -1) const;
  // Selects entry 0, then the entry whose text is the display name of the path's drive.
  void SelectDrive(const std::string& path);

 protected:
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnKillFocus() override { ShowWindow(false); }
  void OnSetFocus() override { SetCurSel(0); }

 private:
  std::vector<std::string> roots_;
};

}  // namespace mgr
