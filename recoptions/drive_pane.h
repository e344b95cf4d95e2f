#pragma once
// The drive pane: the drive picker and the pie of the chosen drive's space. Every change of the
// selection redraws the pie and becomes the record's drive root.
#include <string>

#include "dll_language_table.h"
#include "ui/dialog.h"

namespace mgr {
class CDriveComboBoxEx;
class CPieChartCtrl;
}  // namespace mgr

namespace recopt {

class CDrivePane : public ui::Dialog {
 public:
  CDrivePane(ui::Window* parent, int id, int width, int height, const DllLanguageTable& texts);
  // Fills the picker and selects the root ("C:\" when empty).
  void Start(const std::string& root, bool enabled);
  const std::string& Root() const { return root_; }
  mgr::CDriveComboBoxEx* Picker() const { return picker_; }
  mgr::CPieChartCtrl* Pie() const { return pie_; }

 protected:
  void OnCommand(int id, int code, ui::HWND) override;

 private:
  void OnDriveChanged();
  mgr::CDriveComboBoxEx* picker_;
  mgr::CPieChartCtrl* pie_;
  std::string root_;
};

}  // namespace recopt
