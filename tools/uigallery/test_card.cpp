#include "test_card.h"

#include <cmath>
#include <vector>

#include "ui/painter.h"
#include "ui/system_look.h"

namespace gallery {

using namespace ui;

Bitmap Checker() {
  std::vector<std::uint32_t> px(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = ((x + y) % 2) ? 0xFFFFFFFFu : 0xFF202020u;
  px[0] = 0xFFFF0000u;
  return Bitmap::FromArgb32(8, 8, px.data(), 8);
}

Bitmap IconStrip(int count) {
  static const std::uint32_t colours[] = {0xFF3070C0u, 0xFF909090u, 0xFF20A020u, 0xFFD03020u, 0xFFE0B000u,
                                          0xFF8040C0u, 0xFF00A0A0u, 0xFFC06000u, 0xFF404040u, 0xFF60C0FFu};
  std::vector<std::uint32_t> px(static_cast<std::size_t>(count) * 16 * 16, 0x00000000u);
  for (int i = 0; i < count; ++i)
    for (int y = 2; y < 14; ++y)
      for (int x = 2; x < 14; ++x) {
        const bool edge = x == 2 || y == 2 || x == 13 || y == 13;
        px[static_cast<std::size_t>(y) * count * 16 + i * 16 + x] = edge ? 0xFF000000u : colours[i % 10];
      }
  return Bitmap::FromArgb32(count * 16, 16, px.data(), count * 16);
}

TestCard::TestCard(Window* parent, QImage menuPicture) : Window(parent), menu_(std::move(menuPicture)) {}

void TestCard::OnPaint(Painter& screen) {
  MemorySurface s(width(), height(), GetSysColor(COLOR_WINDOW));
  Painter p(s);
  const Font label = Font::Create("MS Sans Serif", 12);
  p.SetFont(label);
  p.SetTransparent(true);
  p.SetTextColor(0x000000);
  p.DrawText("Painter test card", {8, 4, 300, 20}, DT_LEFT | DT_SINGLELINE);

  // Colour references: 0x0000FF is red, 0xFF0000 is blue.
  const struct {
    COLORREF c;
    const char* name;
  } swatches[] = {{0x0000FF, "0x0000FF"},
                  {0x00FF00, "0x00FF00"},
                  {0xFF0000, "0xFF0000"},
                  {0x00FFFF, "0x00FFFF"},
                  {0xFF9966, "0xFF9966"}};
  for (int i = 0; i < 5; ++i) {
    const Rect r = Rect::FromXYWH(8 + i * 70, 24, 62, 22);
    p.FillRect(r, swatches[i].c);
    p.FrameRect(r, 0x000000);
    p.DrawText(swatches[i].name, r.Offset(0, 22), DT_CENTER | DT_SINGLELINE);
  }

  // Edges.
  const struct {
    Edge e;
    const char* name;
  } edges[] = {
      {Edge::Raised, "raised"}, {Edge::Sunken, "sunken"}, {Edge::Etched, "etched"}, {Edge::RaisedThin, "thin"}};
  for (int i = 0; i < 4; ++i) {
    const Rect r = Rect::FromXYWH(8 + i * 88, 72, 80, 36);
    p.FillRect(r, GetSysColor(COLOR_BTNFACE));
    p.DrawEdge(r, edges[i].e);
    p.DrawText(edges[i].name, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  // Pie: blue circle, slices with percentages, black radii and outline.
  const Rect pie = Rect::FromXYWH(8, 116, 130, 130);
  const int cx = pie.left + 65, cy = pie.top + 65;
  p.FillEllipse(pie, 0xFF0000);
  const struct {
    int span;
    COLORREF c;
  } slices[] = {{120, 0x0000FF}, {80, 0x00C000}, {60, 0x00FFFF}};
  int start = 30;
  p.SetFont(Font::Create("Arial", 13));
  for (const auto& sl : slices) {
    p.Pie(pie, start, sl.span, sl.c);
    for (int a : {start, start + sl.span})
      p.Line(cx, cy, cx + static_cast<int>(65 * std::sin(a * M_PI / 180)),
             cy - static_cast<int>(65 * std::cos(a * M_PI / 180)), 0x000000);
    const double mid = (start + sl.span / 2.0) * M_PI / 180;
    const int lx = cx + static_cast<int>(39 * std::sin(mid)), ly = cy - static_cast<int>(39 * std::cos(mid));
    p.SetTextColor(0x000000);
    p.DrawText(std::to_string(sl.span * 100 / 360) + "%", {lx - 20, ly - 8, lx + 20, ly + 8},
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    start += sl.span;
  }
  p.EllipseOutline(pie, 0x000000);

  // Banded gradient with turned text, as a menu side bar.
  const Rect bar = Rect::FromXYWH(150, 116, 26, 130);
  p.GradientBands(bar, 0xC00000, 0x000000, 256, GradientDirection::BottomToTop);
  p.SetFont(Font::Create("Arial", 16, 0, FW_BOLD));
  p.SetTextColor(0xFFFFFF);
  p.DrawTextRotated(bar.left + 4, bar.bottom - 4, "ZPT Suite", 900);
  const Rect horizontal = Rect::FromXYWH(186, 116, 170, 18);
  p.GradientBands(horizontal, 0x00FFFF, 0x0000FF, 16, GradientDirection::LeftToRight);

  // Ellipsis.
  p.SetFont(label);
  p.SetTextColor(0x000000);
  const Rect e1 = Rect::FromXYWH(186, 142, 170, 18), e2 = Rect::FromXYWH(186, 166, 170, 18);
  p.FrameRect(e1.Inflated(1, 1), 0x808080);
  p.FrameRect(e2.Inflated(1, 1), 0x808080);
  p.DrawText("D:\\QMXSave\\2026\\12\\19\\192.168.0.10-9000-1.avi", e1,
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
  p.DrawText("A caption far too long for its cell", e2, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

  // Stretched bitmap, lines and a triangle thumb.
  p.StretchBitmap(Checker(), {0, 0, 8, 8}, Rect::FromXYWH(186, 190, 56, 56));
  p.SetPen(0x7B7C65, 1);
  for (int y : {200, 201}) {
    p.MoveTo(250, y);
    p.LineTo(356, y);
  }
  p.FillPolygon({{300, 200}, {296, 193}, {304, 193}}, 0xA1863D);
  for (int x = 253; x <= 353; x += 10) p.Line(x, 203, x, 207, 0x000000);

  // The owner-drawn menu as it shows when tracked.
  if (!menu_.isNull()) {
    p.DrawText("Owner-drawn menu", {370, 4, 600, 20}, DT_LEFT | DT_SINGLELINE);
    p.qt().drawImage(QPoint(370, 24), menu_);
  }
  screen.DrawSurface(s, 0, 0);
}

}  // namespace gallery
