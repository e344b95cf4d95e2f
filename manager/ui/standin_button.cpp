#include "manager/ui/standin_button.h"
#include "manager/ui/ctrl_messages.h"

#include "ui/painter.h"

namespace mgr {

StandInButton::StandInButton(ui::Window* parent, int id, const std::string& text, ButtonKind kind)
    : ui::Window(parent, id), kind_(kind) {
  SetText(text);
}

void StandInButton::SetMarked(bool on) {
  marked_ = on;
  Invalidate();
}

void StandInButton::OnPaint(ui::Painter& p) {
  const ui::Rect r = ClientRect();
  p.FillRect(r, pressed_ || marked_ ? ui::Rgb(0x60, 0x80, 0xB0) : ui::Rgb(0x30, 0x38, 0x48));
  p.FrameRect(r, ui::Rgb(0x90, 0xA0, 0xB8));
  p.SetTransparent(true);
  p.SetTextColor(ui::Rgb(0xF0, 0xF0, 0xF0));
  p.DrawText(Text(), r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_WORDBREAK | ui::DT_NOPREFIX);
}

void StandInButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  pressed_ = true;
  Invalidate();
  if (kind_ == ButtonKind::Hold) NotifyMainWindow(WM_CTRL_HOLD, id(), static_cast<ui::LPARAM>(move_));
  else if (kind_ == ButtonKind::NotifyDown)
    NotifyMainWindow(WM_CTRL_LBUTTONDOWN, id(), reinterpret_cast<ui::LPARAM>(this));
}

void StandInButton::OnLButtonUp(ui::WPARAM, ui::Point) {
  const bool was = pressed_;
  pressed_ = false;
  Invalidate();
  // A hold button ends each press with one click; a plain one clicks on its release.
  if (kind_ == ButtonKind::Hold && was) NotifyMainWindow(WM_CTRL_CLICKED, id(), 0);
  else if (kind_ == ButtonKind::Click) NotifyMainWindow(WM_CTRL_CLICKED, id(), reinterpret_cast<ui::LPARAM>(this));
}

}  // namespace mgr
