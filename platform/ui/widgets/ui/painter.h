// A device-context-like painter over QPainter: colours as COLORREF, Windows-style
// rectangles, edges, pies, banded gradients, aligned and ellipsised text, bitmaps.
// Lines and fills are drawn without antialiasing, so pixels are exact.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"

namespace ui {

// Text format flags (the Windows values).
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

enum class Edge {
  Raised,      // 2 px: light outer top-left, dark bottom-right
  Sunken,      // 2 px: the reverse
  Etched,      // a groove: shadow line with a highlight line inside
  RaisedThin,  // 1 px
  SunkenThin,  // 1 px
  Bump,        // a ridge: raised outer line with a sunken line inside
};

enum class GradientDirection { TopToBottom, BottomToTop, LeftToRight };

// An off-screen picture to paint into and copy out (double buffering).
class MemorySurface {
 public:
  MemorySurface(int width, int height, COLORREF fill = 0);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

class Painter {
 public:
  // Paints on a widget (inside its paint event), an image or a surface.
  explicit Painter(QPaintDevice* device);
  explicit Painter(MemorySurface& surface);
  // Draws through a painter someone else began (style hooks).
  explicit Painter(QPainter& borrowed);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void FillRect(const Rect& r, COLORREF colour);
  // A frame of the given thickness inside r.
  void FrameRect(const Rect& r, COLORREF colour, int thickness = 1);
  // Pen for MoveTo/LineTo.
  void SetPen(COLORREF colour, int width = 1);
  void MoveTo(int x, int y);
  // Draws to (x, y), leaving the end pixel out as LineTo does.
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2, COLORREF colour);
  void DrawEdge(const Rect& r, Edge edge);
  void FillEllipse(const Rect& bounds, COLORREF fill);
  void EllipseOutline(const Rect& bounds, COLORREF colour);
  // A pie segment in bounds; angles in degrees, 0 straight up, growing clockwise.
  void Pie(const Rect& bounds, double startDeg, double sweepDeg, COLORREF fill);
  void FillPolygon(const std::vector<Point>& points, COLORREF fill);
  // Bands of one colour each; band i has from + (to - from) * i / (bands - 1), each
  // channel with rounding. The first band is at the start of the direction.
  void GradientBands(const Rect& r, COLORREF from, COLORREF to, int bands, GradientDirection dir);

  void SetFont(const Font& font);
  void SetTextColor(COLORREF colour);
  void SetBkColor(COLORREF colour);
  // Transparent text leaves the background; opaque text fills its box with the bk colour.
  void SetTransparent(bool transparent);
  Size MeasureText(const std::string& text) const;
  // Returns the height of the drawn text.
  int DrawText(const std::string& text, const Rect& r, unsigned format);
  // Text turned by angleTenths tenths of a degree counter-clockwise (900 = upwards),
  // its start at (x, y) (the top-left of the unturned text).
  void DrawTextRotated(int x, int y, const std::string& text, int angleTenths);

  void DrawBitmap(const Bitmap& bmp, int x, int y);
  void StretchBitmap(const Bitmap& bmp, const Rect& src, const Rect& dst);
  void DrawSurface(const MemorySurface& surface, int x, int y);
  void DrawSurface(const MemorySurface& surface, const Rect& src, int x, int y);

  QPainter& qt() { return *painter_; }

 private:
  void Init();
  std::unique_ptr<QPainter> owned_;
  QPainter* painter_;
  QPoint pos_;
  COLORREF pen_ = 0;
  int penWidth_ = 1;
  Font font_;
  COLORREF textColour_ = 0;
  COLORREF bkColour_ = 0xFFFFFF;
  bool transparent_ = false;
};

// The text as DrawText with DT_PATH_ELLIPSIS or DT_END_ELLIPSIS would show it in width.
std::string ElideText(const Font& font, const std::string& text, int width, unsigned format);

}  // namespace ui
