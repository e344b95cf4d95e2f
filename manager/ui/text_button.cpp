#include "manager/ui/text_button.h"

#include "manager/ui/ctrl_messages.h"
#include "ui/painter.h"

namespace mgr {

namespace {
constexpr std::uint32_t kLeaveTimer = 1;
}  // namespace

CTextButton::CTextButton(ui::Window* parent, int id)
    : ui::Window(parent, id), font_(ui::Font::Create("System", 12, 0, ui::FW_BOLD)) {}

void CTextButton::SetPosition(int x, int y, int width, int height, unsigned) {
  font_ = ui::Font::Create("System", height, 0, ui::FW_BOLD);
  position_ = {x, y, x + width, y + height};
  MoveWindow(position_);
}

void CTextButton::Reposition(unsigned) { MoveWindow(position_); }

void CTextButton::SetDisabled(bool disabled) {
  enabled_ = !disabled;
  textColour_ = disabled ? kDisabledTextColour : 0x000000;
  Invalidate();
}

void CTextButton::SetFaceColor(ui::COLORREF colour) {
  faceColour_ = colour;
  Invalidate();
}

bool CTextButton::PointerInside() const { return ScreenRect().Contains(ui::CursorPos()); }

CTextButton::Look CTextButton::CurrentLook() const {
  if (!enabled_) return Look::Normal;
  if (checked_) return Look::Checked;
  return PointerInside() ? Look::Hover : Look::Normal;
}

void CTextButton::DrawLook(ui::Painter& p, Look look) {
  const ui::Rect r = ClientRect();
  const bool normal = look == Look::Normal;
  p.FillRect(r, normal ? kFrameColour : kHoverFrameColour);
  p.FillRect(r.Inflated(-1, -1), look == Look::Checked ? kCheckedFaceColour : faceColour_);
  p.SetFont(font_);
  const unsigned format = ui::DT_CENTER | ui::DT_SINGLELINE | ui::DT_VCENTER;
  if (normal) {
    p.SetTransparent(false);
    p.SetBkColor(faceColour_);
    p.SetTextColor(textColour_);
    p.DrawText(text_, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 2}, format);
    return;
  }
  p.SetTransparent(true);
  p.SetTextColor(kHoverShadowColour);
  p.DrawText(text_, r, format | ui::DT_END_ELLIPSIS);
  p.SetTextColor(textColour_);
  p.DrawText(text_, r.Offset(-1, -1), format | ui::DT_END_ELLIPSIS);
}

void CTextButton::OnPaint(ui::Painter& p) {
  ui::MemorySurface s(width(), height());
  {
    ui::Painter off(s);
    DrawLook(off, forced_ ? *forced_ : CurrentLook());
  }
  p.DrawSurface(s, 0, 0);
}

// Paints one look at once, whatever the rule of CurrentLook would choose; the next paint
// follows the rule again.
void CTextButton::PaintLook(Look look) {
  if (!isVisible()) return;
  forced_ = look;
  UpdateNow();
  forced_.reset();
}

void CTextButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  if (!enabled_) return;
  if (!checked_) PaintLook(Look::Normal);
  pressed_ = true;
  TrackMouseLeave();
}

void CTextButton::OnLButtonUp(ui::WPARAM, ui::Point) {
  if (!enabled_) return;
  if (!checked_) PaintLook(Look::Hover);
  pressed_ = false;
  NotifyMainWindow(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(id()), 0);
}

void CTextButton::OnMouseMove(ui::WPARAM, ui::Point p) {
  if (!enabled_ || hovering_ || !ClientRect().Contains(p)) return;
  NotifyMainWindow(WM_CTRL_HOVER, static_cast<ui::WPARAM>(id()), 0);
  hovering_ = true;
  (void)SetTimer(kLeaveTimer, 10);  // a destroyed button needs no timer
}

// Runs also while disabled, so a cell disabled under the pointer still stops hovering.
void CTextButton::OnTimer(std::uint32_t timer) {
  if (timer != kLeaveTimer || !hovering_ || PointerInside()) return;
  hovering_ = false;
  if (!checked_) PaintLook(Look::Normal);
  (void)KillTimer(kLeaveTimer);  // a destroyed button needs no timer
}

void CTextButton::OnMouseLeave() {
  if (!enabled_ || !pressed_) return;
  PaintLook(Look::Normal);
  pressed_ = false;
}

void CTextButton::OnEnable(bool enabled) {
  enabled_ = enabled;
  pressed_ = false;
  Invalidate();
}

}  // namespace mgr
