#include "manager/ui/popup_list_static.h"

#include <algorithm>

#include "manager/ui/drop_triangle.h"
#include "ui/owned_popup.h"

namespace mgr {

CPopupListStatic::CPopupListStatic(ui::Window* parent, int id) : CColorLabel(parent, id) {
  // Owned by the main window (or standing alone without one), not by the panel.
  ui::Window* owner = ui::MainWindow();
  list_ = new CPopupList(owner ? owner : this, 0);
  ui::MakeOwnedPopup(list_.data(), owner);
  list_->MoveWindow(0, 0, 70, 60);
  list_->SetLabel(this);
}

CPopupListStatic::~CPopupListStatic() { delete list_.data(); }

void CPopupListStatic::ShowList() {
  if (!list_) return;
  const ui::Rect r = ScreenRect();
  list_->MoveWindow(r.left, r.bottom, std::max(70, r.Width()), 60);
  list_->SelectText(Text());
  list_->ShowWindow(true);
  list_->raise();
}

void CPopupListStatic::OnPaint(ui::Painter& p) {
  CColorLabel::OnPaint(p);
  DrawDropTriangle(p, 55, 11, 51, 4, TextColor());
}

void CPopupListStatic::OnLButtonDown(ui::WPARAM, ui::Point) {
  SetTextColor(kPressedColour);
  SetCapture();
}

void CPopupListStatic::OnLButtonUp(ui::WPARAM, ui::Point) {
  ReleaseCapture();
  SetTextColor(0xFFFFFF);
}

}  // namespace mgr
