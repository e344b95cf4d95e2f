#pragma once
// CAboutDlg (dialog 100, "QMXManager Info"): the maker's picture when "about.bmp" is in the
// program folder, else the version values of the control, the source filter, the discovery
// module, the codec library and the talk-back library, one tab each.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "manager/ui/dib.h"
#include "ui/dialog.h"

namespace mgr {

class CAboutDlg : public ui::Dialog {
 public:
  // monitor: the rectangle the dialog centres on (this instance's monitor).
  CAboutDlg(ui::Window* parent, const std::string& folder, const ui::Rect& monitor);
  // The seven values of a tab (description, original name, product name, internal name,
  // file version, product version, path); false when its module cannot be read.
  bool ValuesOfTab(int tab, std::array<std::string, 7>& out) const;
  bool HasPicture() const { return picture_ && picture_->IsLoaded(); }
  // The talk-back library's four version numbers (tab 4).
  static std::function<std::array<int, 4>()> sendAudioVersion;

 protected:
  bool OnInitDialog() override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& info) override;
  void OnPaint(ui::Painter& p) override;
  void OnLButtonUp(ui::WPARAM, ui::Point) override;

 private:
  static ui::DialogTemplate Template();
  void FillTab(int tab);

  std::string folder_;
  ui::Rect monitor_;
  std::unique_ptr<CDib> picture_;
};

}  // namespace mgr
