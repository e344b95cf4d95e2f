#include "flat_hover_button.h"

#include "ui/control.h"
#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/system_look.h"

namespace recopt {

CFlatHoverButton::CFlatHoverButton(ui::Window* parent, int id, const std::string& text)
    : ui::Window(parent, id), text_(text) {
  setFocusPolicy(Qt::StrongFocus);
}

void CFlatHoverButton::OnPaint(ui::Painter& p) {
  const ui::Rect r = ClientRect();
  p.FillRect(r, ui::GetSysColor(ui::COLOR_BTNFACE));
  if (pressed_ && hot_) p.DrawEdge(r, ui::Edge::SunkenThin);
  else if (hot_ || hasFocus()) p.DrawEdge(r, ui::Edge::RaisedThin);
  p.SetFont(ui::MenuFont());
  p.SetTransparent(true);
  p.SetTextColor(ui::GetSysColor(isEnabled() ? ui::COLOR_BTNTEXT : ui::COLOR_GRAYTEXT));
  const int shift = pressed_ && hot_ ? 1 : 0;
  p.DrawText(text_, r.Offset(shift, shift), ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
}

void CFlatHoverButton::OnMouseMove(ui::WPARAM, ui::Point p) {
  const bool over = ClientRect().Contains(p);
  if (over == hot_) return;
  hot_ = over;
  if (over) TrackMouseLeave();
  Invalidate();
}

// The pane's dialog gets the focus back when the mouse goes elsewhere.
void CFlatHoverButton::OnMouseLeave() {
  hot_ = false;
  Invalidate();
  if (pressed_) return;
  for (ui::Window* w = ParentWindow(); w; w = w->ParentWindow())
    if (w->isWindow()) {
      w->setFocus();
      break;
    }
}

void CFlatHoverButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  pressed_ = true;
  hot_ = true;
  setFocus();
  SetCapture();
  Invalidate();
}

void CFlatHoverButton::OnLButtonUp(ui::WPARAM, ui::Point p) {
  const bool click = pressed_ && ClientRect().Contains(p);
  pressed_ = false;
  ReleaseCapture();
  Invalidate();
  if (click)
    if (ui::Window* parent = ParentWindow())
      ui::SendMessage(parent->hwnd(), ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(id()), ui::BN_CLICKED),
                      static_cast<ui::LPARAM>(hwnd()));
}

void CFlatHoverButton::OnCaptureChanged(ui::Window*) {
  pressed_ = false;
  Invalidate();
}

}  // namespace recopt
