#include "manager/ui/disk_gauge.h"

#include <cstdio>

#include "manager/ui/drop_triangle.h"
#include "ui/control.h"
#include "ui/messaging.h"
#include "ui/text_controls.h"

namespace mgr {

CDiskGauge::CDiskGauge(ui::Window* parent, int id) : CColorStatic(parent, id, 1) { SetStyleNumber(2); }

void CDiskGauge::CreateLabel() {
  if (label_) return;
  label_ = new CColorStatic(this, kLabelId, 1, ui::SS_RIGHT);
  label_->SetFont(GetFont());
  label_->SetBkColor(0x000000);
  label_->SetTextColor(0xFFFFFF);
  const ui::Rect c = ClientRect();
  label_->MoveWindow(ui::Rect{c.right - 60, c.top, c.right - 5, 35});
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);  // presses are the gauge's
  label_->ShowWindow(true);
}

std::string CDiskGauge::FreeSpaceText(double mb) {
  char text[64];
  if (mb < 1024) std::snprintf(text, sizeof text, " %.0fMB\n Free", mb);
  else std::snprintf(text, sizeof text, "  %.2fGB\n Free", mb / 1024);
  return text;
}

void CDiskGauge::SetFreeSpace(double mb) {
  if (label_) label_->SetText(FreeSpaceText(mb));
}

void CDiskGauge::OnPaint(ui::Painter& p) {
  CColorStatic::OnPaint(p);
  DrawDropTriangle(p, 10, 26, 6, 19, TextColor());
}

void CDiskGauge::Lit(bool on) {
  const ui::COLORREF c = on ? kPressedColour : 0xFFFFFF;
  SetTextColor(c);
  if (label_) label_->SetTextColor(c);
}

void CDiskGauge::OnLButtonDown(ui::WPARAM, ui::Point) {
  Lit(true);
  SetCapture();
}

// The click reaches the owner as a static's click notice.
void CDiskGauge::OnLButtonUp(ui::WPARAM, ui::Point p) {
  ReleaseCapture();
  Lit(false);
  if (ClientRect().Contains(p))
    if (ui::Window* parent = ParentWindow())
      ui::SendMessage(parent->hwnd(), ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(id()), ui::BN_CLICKED),
                      static_cast<ui::LPARAM>(hwnd()));
}

}  // namespace mgr
