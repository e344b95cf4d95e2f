#pragma once
// The About box: the control's version line, a notice, and a tab per module whose version
// values fill the list.
#include "ui/dialog.h"

namespace zpt {

class AboutDialog : public ui::Dialog {
 public:
  explicit AboutDialog(ui::Window* parent = nullptr);
  void showTab(int tab);

 protected:
  bool OnInitDialog() override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& info) override;
};

inline constexpr int IDC_ABOUT_TAB = 1040;
inline constexpr int IDC_ABOUT_LIST = 1041;
inline constexpr int IDC_ABOUT_VERSION = 202;
inline constexpr int IDC_ABOUT_NOTICE = 201;
inline constexpr int IDC_ABOUT_ICON = 203;

}  // namespace zpt
