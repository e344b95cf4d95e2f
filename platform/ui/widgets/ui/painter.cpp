#include "ui/painter.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/system_look.h"

namespace ui {

MemorySurface::MemorySurface(int width, int height, COLORREF fill)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_ARGB32) {
  image_.fill(ToQColor(fill));
}

Painter::Painter(QPaintDevice* device) : owned_(std::make_unique<QPainter>(device)), painter_(owned_.get()) { Init(); }
Painter::Painter(MemorySurface& surface) : Painter(&surface.image()) {}
Painter::Painter(QPainter& borrowed) : painter_(&borrowed) {
  painter_->save();
  Init();
}
Painter::~Painter() {
  if (!owned_) painter_->restore();
}

void Painter::Init() {
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, false);
}

void Painter::FillRect(const Rect& r, COLORREF colour) {
  if (!r.IsEmpty()) painter_->fillRect(r.ToQRect(), ToQColor(colour));
}

void Painter::FrameRect(const Rect& r, COLORREF colour, int t) {
  if (r.IsEmpty() || t <= 0) return;
  FillRect({r.left, r.top, r.right, std::min(r.bottom, r.top + t)}, colour);
  FillRect({r.left, std::max(r.top, r.bottom - t), r.right, r.bottom}, colour);
  FillRect({r.left, r.top, std::min(r.right, r.left + t), r.bottom}, colour);
  FillRect({std::max(r.left, r.right - t), r.top, r.right, r.bottom}, colour);
}

void Painter::SetPen(COLORREF colour, int width) {
  pen_ = colour;
  penWidth_ = std::max(1, width);
}

void Painter::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

void Painter::LineTo(int x, int y) {
  const QPoint from = pos_;
  pos_ = QPoint(x, y);
  if (pos_ == from) return;
  const int w = penWidth_;
  // Straight lines are exact fills that leave the end pixel out, as LineTo does.
  if (from.y() == y) {
    const int l = x > from.x() ? from.x() : x + 1, r = x > from.x() ? x : from.x() + 1;
    FillRect({l, y - (w - 1) / 2, r, y - (w - 1) / 2 + w}, pen_);
    return;
  }
  if (from.x() == x) {
    const int t = y > from.y() ? from.y() : y + 1, b = y > from.y() ? y : from.y() + 1;
    FillRect({x - (w - 1) / 2, t, x - (w - 1) / 2 + w, b}, pen_);
    return;
  }
  QPen pen(ToQColor(pen_));
  pen.setWidth(w);
  painter_->setPen(pen);
  painter_->drawLine(from, pos_);
}

void Painter::Line(int x1, int y1, int x2, int y2, COLORREF colour) {
  const COLORREF keep = pen_;
  const int keepWidth = penWidth_;
  SetPen(colour, 1);
  MoveTo(x1, y1);
  LineTo(x2, y2);
  SetPen(keep, keepWidth);
}

void Painter::DrawEdge(const Rect& r, Edge edge) {
  auto frame = [&](const Rect& f, COLORREF topLeft, COLORREF bottomRight) {
    if (f.IsEmpty()) return;
    FillRect({f.left, f.top, f.right - 1, f.top + 1}, topLeft);
    FillRect({f.left, f.top, f.left + 1, f.bottom - 1}, topLeft);
    FillRect({f.left, f.bottom - 1, f.right, f.bottom}, bottomRight);
    FillRect({f.right - 1, f.top, f.right, f.bottom}, bottomRight);
  };
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), hi = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  const Rect inner = r.Inflated(-1, -1);
  switch (edge) {
    case Edge::Raised:
      frame(r, light, dark);
      frame(inner, hi, shadow);
      break;
    case Edge::Sunken:
      frame(r, shadow, hi);
      frame(inner, dark, light);
      break;
    case Edge::Etched:
      frame(r, shadow, hi);
      frame(inner, hi, shadow);
      break;
    case Edge::RaisedThin: frame(r, hi, shadow); break;
    case Edge::SunkenThin: frame(r, shadow, hi); break;
    case Edge::Bump:
      frame(r, light, dark);
      frame(inner, dark, light);
      break;
  }
}

void Painter::FillEllipse(const Rect& b, COLORREF fill) {
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ToQColor(fill));
  painter_->drawEllipse(QRect(b.left, b.top, b.Width() - 1, b.Height() - 1));
  painter_->setBrush(Qt::NoBrush);
}

void Painter::EllipseOutline(const Rect& b, COLORREF colour) {
  painter_->setPen(ToQColor(colour));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawEllipse(QRect(b.left, b.top, b.Width() - 1, b.Height() - 1));
}

void Painter::Pie(const Rect& b, double startDeg, double sweepDeg, COLORREF fill) {
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ToQColor(fill));
  // Qt counts from three o'clock, counter-clockwise, in sixteenths of a degree.
  painter_->drawPie(QRect(b.left, b.top, b.Width() - 1, b.Height() - 1), static_cast<int>((90.0 - startDeg) * 16),
                    static_cast<int>(-sweepDeg * 16));
  painter_->setBrush(Qt::NoBrush);
}

void Painter::FillPolygon(const std::vector<Point>& points, COLORREF fill) {
  QPolygon poly;
  for (auto p : points) poly << ToQPoint(p);
  painter_->setPen(ToQColor(fill));
  painter_->setBrush(ToQColor(fill));
  painter_->drawPolygon(poly);
  painter_->setBrush(Qt::NoBrush);
}

void Painter::GradientBands(const Rect& r, COLORREF from, COLORREF to, int bands, GradientDirection dir) {
  if (r.IsEmpty() || bands <= 0) return;
  const int length = dir == GradientDirection::LeftToRight ? r.Width() : r.Height();
  bands = std::min(bands, length);
  auto mix = [&](int a, int b, int i) {
    if (bands == 1) return a;
    return a + static_cast<int>(std::lround(static_cast<double>(b - a) * i / (bands - 1)));
  };
  for (int i = 0; i < bands; ++i) {
    const COLORREF c =
        Rgb(mix(RedOf(from), RedOf(to), i), mix(GreenOf(from), GreenOf(to), i), mix(BlueOf(from), BlueOf(to), i));
    const int a = length * i / bands, e = length * (i + 1) / bands;
    switch (dir) {
      case GradientDirection::TopToBottom: FillRect({r.left, r.top + a, r.right, r.top + e}, c); break;
      case GradientDirection::BottomToTop: FillRect({r.left, r.bottom - e, r.right, r.bottom - a}, c); break;
      case GradientDirection::LeftToRight: FillRect({r.left + a, r.top, r.left + e, r.bottom}, c); break;
    }
  }
}

void Painter::SetFont(const Font& font) { font_ = font; }
void Painter::SetTextColor(COLORREF colour) { textColour_ = colour; }
void Painter::SetBkColor(COLORREF colour) { bkColour_ = colour; }
void Painter::SetTransparent(bool transparent) { transparent_ = transparent; }

Size Painter::MeasureText(const std::string& text) const {
  const QFontMetrics fm(font_.qfont());
  return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

std::string ElideText(const Font& font, const std::string& text, int width, unsigned format) {
  const QFontMetrics fm(font.qfont());
  const QString s = QString::fromStdString(text);
  if (fm.horizontalAdvance(s) <= width) return text;
  if (format & DT_PATH_ELLIPSIS) {
    // Keep the last path component whole; shorten what comes before it.
    const int cut = static_cast<int>(std::max(s.lastIndexOf('\\'), s.lastIndexOf('/')));
    if (cut > 0) {
      const QString tail = s.mid(cut);
      QString head = s.left(cut);
      while (!head.isEmpty() && fm.horizontalAdvance(head + QStringLiteral("...") + tail) > width) head.chop(1);
      if (!head.isEmpty()) return (head + QStringLiteral("...") + tail).toStdString();
      return (QStringLiteral("...") + tail).toStdString();
    }
  }
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) return fm.elidedText(s, Qt::ElideRight, width).toStdString();
  return text;
}

int Painter::DrawText(const std::string& text, const Rect& r, unsigned format) {
  int flags = 0;
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  if (format & DT_SINGLELINE)
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  else flags |= Qt::AlignTop;
  flags |= (format & DT_SINGLELINE) ? Qt::TextSingleLine : 0;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  const std::string shown =
      (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) ? ElideText(font_, text, r.Width(), format) : text;
  painter_->setFont(font_.qfont());
  const QString s = QString::fromStdString(shown);
  const QRect box = painter_->boundingRect(r.ToQRect(), flags, s);
  if (!transparent_) painter_->fillRect(box.intersected(r.ToQRect()), ToQColor(bkColour_));
  painter_->setPen(ToQColor(textColour_));
  painter_->drawText(r.ToQRect(), flags, s);
  return box.height();
}

void Painter::DrawTextRotated(int x, int y, const std::string& text, int angleTenths) {
  painter_->save();
  painter_->setFont(font_.qfont());
  painter_->setPen(ToQColor(textColour_));
  painter_->translate(x, y);
  painter_->rotate(-angleTenths / 10.0);
  const QFontMetrics fm(font_.qfont());
  const QString s = QString::fromStdString(text);
  if (!transparent_) painter_->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ToQColor(bkColour_));
  painter_->drawText(QPoint(0, fm.ascent()), s);
  painter_->restore();
}

void Painter::DrawBitmap(const Bitmap& bmp, int x, int y) {
  if (!bmp.IsNull()) painter_->drawImage(QPoint(x, y), bmp.image());
}

void Painter::StretchBitmap(const Bitmap& bmp, const Rect& src, const Rect& dst) {
  if (bmp.IsNull() || dst.IsEmpty() || src.IsEmpty()) return;
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->drawImage(dst.ToQRect(), bmp.image(), src.ToQRect());
}

void Painter::DrawSurface(const MemorySurface& surface, int x, int y) {
  painter_->drawImage(QPoint(x, y), surface.image());
}

void Painter::DrawSurface(const MemorySurface& surface, const Rect& src, int x, int y) {
  painter_->drawImage(QPoint(x, y), surface.image(), src.ToQRect());
}

}  // namespace ui
