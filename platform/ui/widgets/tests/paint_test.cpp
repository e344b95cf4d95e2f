#include "ui/painter.h"

#include <gtest/gtest.h>

#include <set>

namespace ui {
namespace {

constexpr COLORREF kBack = Rgb(10, 20, 30);

class PaintTest : public ::testing::Test {
 protected:
  MemorySurface surface{60, 40, kBack};
  COLORREF At(int x, int y) const { return FromQColor(surface.image().pixelColor(x, y)); }
};

TEST_F(PaintTest, ColourReferencesAreBlueGreenRed) {
  {
    Painter p(surface);
    p.FillRect({0, 0, 10, 10}, 0x0000FF);
    p.FillRect({10, 0, 20, 10}, 0xFF0000);
  }
  EXPECT_EQ(surface.image().pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(surface.image().pixelColor(15, 5), QColor(0, 0, 255));
}

TEST_F(PaintTest, RectanglesLeaveRightAndBottomOutAndLinesTheirEndPoint) {
  {
    Painter p(surface);
    p.FillRect({2, 2, 6, 5}, 0x00FF00);
    p.FrameRect({10, 10, 20, 20}, 0x0000FF);
    p.Line(30, 5, 40, 5, 0xFFFFFF);
    p.Line(50, 1, 50, 9, 0xFFFFFF);
  }
  EXPECT_EQ(At(2, 2), 0x00FF00u);
  EXPECT_EQ(At(5, 4), 0x00FF00u);
  EXPECT_EQ(At(6, 4), kBack);
  EXPECT_EQ(At(5, 5), kBack);
  EXPECT_EQ(At(10, 10), 0x0000FFu);
  EXPECT_EQ(At(19, 19), 0x0000FFu);
  EXPECT_EQ(At(15, 15), kBack);  // a frame, not a fill
  EXPECT_EQ(At(30, 5), 0xFFFFFFu);
  EXPECT_EQ(At(39, 5), 0xFFFFFFu);
  EXPECT_EQ(At(40, 5), kBack);
  EXPECT_EQ(At(50, 8), 0xFFFFFFu);
  EXPECT_EQ(At(50, 9), kBack);
}

TEST_F(PaintTest, RaisedAndSunkenEdgesMirrorTheirLightAndShadow) {
  {
    Painter p(surface);
    p.DrawEdge({0, 0, 20, 20}, Edge::Raised);
    p.DrawEdge({30, 0, 50, 20}, Edge::Sunken);
  }
  // Raised: lighter top-left than bottom-right; sunken the other way round.
  auto lum = [](COLORREF c) { return RedOf(c) + GreenOf(c) + BlueOf(c); };
  EXPECT_GT(lum(At(0, 5)), lum(At(19, 5)));
  EXPECT_LT(lum(At(30, 5)), lum(At(49, 5)));
  EXPECT_EQ(At(10, 10), kBack);  // edges never fill the middle
}

TEST_F(PaintTest, PieAnglesStartUpAndRunClockwise) {
  {
    Painter p(surface);
    p.Pie({0, 0, 40, 40}, 0, 90, 0x0000FF);  // the upper-right quarter
  }
  EXPECT_EQ(At(30, 10), 0x0000FFu);
  EXPECT_EQ(At(10, 10), kBack);
  EXPECT_EQ(At(30, 30), kBack);
}

TEST_F(PaintTest, GradientBandsRunFromStartToEndColourWithRounding) {
  {
    Painter p(surface);
    // Four bands bottom to top from 0xC00000 (blue 192) to black, as a menu side bar.
    p.GradientBands({0, 0, 4, 40}, 0xC00000, 0x000000, 4, GradientDirection::BottomToTop);
  }
  EXPECT_EQ(At(1, 39), 0xC00000u);  // 192
  EXPECT_EQ(At(1, 25), 0x800000u);  // 128
  EXPECT_EQ(At(1, 15), 0x400000u);  // 64
  EXPECT_EQ(At(1, 0), 0x000000u);
  std::set<COLORREF> bands;
  for (int y = 0; y < 40; ++y) bands.insert(At(1, y));
  EXPECT_EQ(bands.size(), 4u);
}

TEST_F(PaintTest, BitmapsDrawOneToOneAndStretched) {
  const Bitmap b = Bitmap::FromResource(5);  // 8 x 4 green, red top-left pixel
  ASSERT_FALSE(b.IsNull());
  EXPECT_EQ(b.Width(), 8);
  EXPECT_EQ(b.PixelAt(0, 0), 0x0000FFu);
  {
    Painter p(surface);
    p.DrawBitmap(b, 1, 1);
    p.StretchBitmap(b, {0, 0, 8, 4}, {20, 0, 36, 8});  // twice the size
  }
  EXPECT_EQ(At(1, 1), 0x0000FFu);
  EXPECT_EQ(At(2, 1), 0x00FF00u);
  EXPECT_EQ(At(20, 0), 0x0000FFu);
  EXPECT_EQ(At(21, 1), 0x0000FFu);
  EXPECT_EQ(At(22, 1), 0x00FF00u);
  EXPECT_EQ(At(35, 7), 0x00FF00u);
  EXPECT_EQ(At(36, 7), kBack);
  EXPECT_TRUE(Bitmap::FromResource(999).IsNull());
}

TEST_F(PaintTest, MemorySurfaceCopiesOutWhole) {
  MemorySurface off(5, 5, 0x00FFFF);
  {
    Painter p(surface);
    p.DrawSurface(off, 40, 30);
  }
  EXPECT_EQ(At(40, 30), 0x00FFFFu);
  EXPECT_EQ(At(44, 34), 0x00FFFFu);
  EXPECT_EQ(At(45, 34), kBack);
}

Rect InkBox(const QImage& img, QColor back) {
  Rect box{img.width(), img.height(), 0, 0};
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) != back) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

TEST(PaintText, RotatedTextStandsUpAndAlignmentMovesIt) {
  MemorySurface s(100, 100, 0);
  {
    Painter p(s);
    p.SetFont(Font::Create("Arial", 16, 0, FW_BOLD));
    p.SetTextColor(0xFFFFFF);
    p.SetTransparent(true);
    p.DrawTextRotated(40, 90, "SIDEBAR", 900);
  }
  const Rect ink = InkBox(s.image(), QColor(0, 0, 0));
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.bottom, 91);

  MemorySurface l(100, 20, 0), r(100, 20, 0);
  for (auto [surface, fmt] : {std::pair{&l, DT_LEFT}, std::pair{&r, DT_RIGHT}}) {
    Painter p(*surface);
    p.SetTextColor(0xFFFFFF);
    p.SetTransparent(true);
    p.DrawText("ab", {0, 0, 100, 20}, fmt | DT_SINGLELINE | DT_VCENTER);
  }
  EXPECT_LT(InkBox(l.image(), QColor(0, 0, 0)).left, 5);
  EXPECT_GT(InkBox(r.image(), QColor(0, 0, 0)).right, 95);
}

TEST(PaintText, EllipsisShortensToTheWidthAndPathEllipsisKeepsTheFileName) {
  const Font f = Font::Create("MS Sans Serif", 13);
  const std::string path = "D:\\QMXSave\\2026\\12\\19\\192.168.0.10-9000-1-20261219_101500.avi";
  const std::string shown = ElideText(f, path, 260, DT_PATH_ELLIPSIS);
  EXPECT_NE(shown, path);
  EXPECT_NE(shown.find("..."), std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 4), ".avi");
  EXPECT_NE(shown.find("\\192.168.0.10-9000-1-20261219_101500.avi"), std::string::npos);
  const std::string end = ElideText(f, "A long caption that does not fit", 60, DT_END_ELLIPSIS);
  MemorySurface s(1, 1);
  Painter p(s);
  p.SetFont(f);
  EXPECT_LE(p.MeasureText(end).cx, 60);
  EXPECT_EQ(ElideText(f, "fits", 200, DT_END_ELLIPSIS), "fits");
}

TEST(Fonts, HeightWeightAndWidthAreHonouredWithFallbackFaces) {
  const Font a = Font::Create("Arial", 16, 0, FW_BOLD);
  EXPECT_EQ(a.qfont().pixelSize(), 16);
  EXPECT_EQ(a.qfont().weight(), QFont::Bold);
  const Font narrow = Font::Create("MS Sans Serif", 15, 4);
  const Font wide = Font::Create("MS Sans Serif", 15, 12);
  MemorySurface s(1, 1);
  Painter p(s);
  p.SetFont(narrow);
  const int n = p.MeasureText("MMMMMMMMMM").cx;
  p.SetFont(wide);
  EXPECT_GT(p.MeasureText("MMMMMMMMMM").cx, n);
}

}  // namespace
}  // namespace ui
