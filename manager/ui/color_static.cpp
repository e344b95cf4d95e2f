#include "manager/ui/color_static.h"

#include "ui/painter.h"
#include "ui/system_look.h"
#include "ui/text_controls.h"

namespace mgr {

CColorStatic::CColorStatic(ui::Window* parent, int id, int style, std::uint32_t align)
    : ui::Window(parent, id),
      font_(FontForStyle(style)),
      textColour_(0xFFFFFF),
      background_(0x000000),
      style_(style),
      align_(align) {}

ui::Font CColorStatic::FontForStyle(int style) {
  switch (style) {
    case 0: return ui::Font::Create("Arial", 16, 0, 700);
    case 3: return ui::Font::Create("MS Sans Serif", 25, 10, 800);
    default: return ui::Font::Create("MS San Serif", 15, 6, 300);
  }
}

void CColorStatic::SetBkColor(long long colour) {
  background_ = colour < 0 ? ui::GetSysColor(ui::COLOR_BTNFACE) : static_cast<ui::COLORREF>(colour);
  Invalidate();
}

void CColorStatic::SetTextColor(long long colour) {
  textColour_ = colour < 0 ? ui::GetSysColor(ui::COLOR_BTNTEXT) : static_cast<ui::COLORREF>(colour);
  Invalidate();
}

void CColorStatic::ApplyText(const std::string& text) {
  text_ = text;
  Invalidate();
}

void CColorStatic::OnEraseBackground(ui::Painter& p) { p.FillRect(ClientRect(), background_); }

void CColorStatic::OnPaint(ui::Painter& p) {
  unsigned format = ui::DT_WORDBREAK | ui::DT_NOPREFIX;
  if (align_ == ui::SS_CENTER) format |= ui::DT_CENTER;
  if (align_ == ui::SS_RIGHT) format |= ui::DT_RIGHT;
  p.SetFont(font_);
  p.SetTextColor(textColour_);
  p.SetBkColor(background_);
  p.SetTransparent(false);
  p.DrawText(text_, ClientRect(), format);
}

}  // namespace mgr
