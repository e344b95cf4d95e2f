#pragma once
// The About box (dialog 100): "aboutv.bmp" from the program's folder when there is one, else the
// build line and the owner line.
#include <string>

#include "manager/ui/dib.h"
#include "ui/dialog.h"

namespace viewer::app {

class CViewerAboutDlg : public ui::Dialog {
 public:
  CViewerAboutDlg(ui::Window* parent, const std::string& programFolder, const std::string& oem);
  bool hasPicture() const { return dib_.IsLoaded(); }
  static std::string buildLine();
  static std::string ownerLine(const std::string& oem);

 protected:
  bool OnInitDialog() override;
  void OnPaint(ui::Painter& p) override;
  void OnLButtonUp(ui::WPARAM, ui::Point) override;

 private:
  mgr::CDib dib_;
  std::string oem_;
};

}  // namespace viewer::app
