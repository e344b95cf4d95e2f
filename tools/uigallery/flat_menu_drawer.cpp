#include "flat_menu_drawer.h"

#include "ui/painter.h"
#include "ui/system_look.h"

namespace gallery {

using namespace ui;

Size FlatMenuDrawer::Measure(const MenuEntry& e) {
  if (e.flags & MF_SEPARATOR) return {40, 7};
  MemorySurface probe(1, 1);
  Painter p(probe);
  p.SetFont(font_);
  const Size text = p.MeasureText(e.text);
  return {2 * 16 + text.cx + 40, std::max(16 + 6, text.cy + 6)};
}

void FlatMenuDrawer::Draw(Painter& p, const MenuEntry& e, const Rect& r, unsigned state) {
  const COLORREF menu = GetSysColor(COLOR_MENU);
  const bool selected = (state & ODS_SELECTED) && !(state & ODS_GRAYED);
  const Rect icon{r.left, r.top, r.left + r.Height(), r.bottom};
  p.FillRect(r, selected ? selection_ : menu);
  if (!selected) p.FillRect(icon, Rgb(220, 220, 228));
  if (e.flags & MF_SEPARATOR) {
    p.DrawEdge({icon.right + 2, r.top + r.Height() / 2 - 1, r.right - 2, r.top + r.Height() / 2 + 1}, Edge::Etched);
    return;
  }
  if (selected) p.FrameRect(r, 0x000000);
  const Rect box = icon.Inflated(-3, -3);
  if (!e.icon.IsNull()) {
    if (state & ODS_GRAYED) {
      p.StretchBitmap(e.icon.Silhouette(GetSysColor(COLOR_BTNHIGHLIGHT)), {0, 0, e.icon.Width(), e.icon.Height()},
                      box.Offset(1, 1));
      p.StretchBitmap(e.icon.Silhouette(GetSysColor(COLOR_BTNSHADOW)), {0, 0, e.icon.Width(), e.icon.Height()}, box);
    } else {
      p.StretchBitmap(e.icon, {0, 0, e.icon.Width(), e.icon.Height()}, box);
    }
  } else if (state & ODS_CHECKED) {
    // A thick tick in an 8 x 8 box in the middle of the icon square.
    const int cx = box.left + box.Width() / 2 - 4, cy = box.top + box.Height() / 2 - 4;
    p.SetPen(0x000000, 1);
    for (int t = 0; t < 3; ++t) {
      p.MoveTo(cx, cy + 3 + t);
      p.LineTo(cx + 2, cy + 5 + t);
      p.LineTo(cx + 8, cy - 1 + t);
    }
  }
  const Rect text{icon.right + 4, r.top, r.right - 8, r.bottom};
  p.SetFont(font_);
  p.SetTransparent(true);
  const auto tab = e.text.find('\t');
  const std::string left = e.text.substr(0, tab), right = tab == std::string::npos ? "" : e.text.substr(tab + 1);
  if (state & ODS_GRAYED) {
    p.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    p.DrawText(left, text.Offset(1, 1), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    p.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  } else {
    p.SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT));
  }
  p.DrawText(left, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (!right.empty()) p.DrawText(right, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

void FlatMenuDrawer::DrawSideBar(Painter& p, const Rect& r) {
  p.GradientBands(r, 0xC00000, 0x000000, 256, GradientDirection::BottomToTop);
  p.SetFont(Font::Create("Arial", 16, 0, FW_BOLD));
  p.SetTextColor(0xFFFFFF);
  p.SetTransparent(true);
  p.DrawTextRotated(r.left + 2, r.bottom - 4, title_, 900);
}

}  // namespace gallery
