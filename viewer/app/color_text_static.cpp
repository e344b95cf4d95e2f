#include "color_text_static.h"

#include "ui/painter.h"
#include "ui/system_look.h"

namespace viewer::app {

CColorTextStatic::CColorTextStatic(ui::Window* parent, int id)
    : ui::Window(parent, id), text_(ui::GetSysColor(ui::COLOR_BTNTEXT)), bk_(ui::GetSysColor(ui::COLOR_BTNFACE)) {}

void CColorTextStatic::SetTextColor(long colour) {
  text_ = colour < 0 ? ui::GetSysColor(ui::COLOR_BTNTEXT) : ui::COLORREF(colour);
  Invalidate();
}

void CColorTextStatic::SetBkColor(long colour) {
  bk_ = colour < 0 ? ui::GetSysColor(ui::COLOR_BTNFACE) : ui::COLORREF(colour);
  Invalidate();
}

void CColorTextStatic::SetTextFont(const ui::Font& font) {
  font_ = font;
  hasFont_ = true;
  Invalidate();
}

void CColorTextStatic::OnEraseBackground(ui::Painter& p) { p.FillRect(ClientRect(), bk_); }

void CColorTextStatic::OnPaint(ui::Painter& p) {
  const std::string t = Text();
  if (t.empty()) return;
  if (hasFont_) p.SetFont(font_);
  p.SetTextColor(text_);
  p.SetTransparent(true);
  p.DrawText(t, ClientRect(), format_ | ui::DT_NOPREFIX);
}

}  // namespace viewer::app
