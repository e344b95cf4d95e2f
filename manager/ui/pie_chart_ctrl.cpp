#include "manager/ui/pie_chart_ctrl.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "ui/painter.h"
#include "ui/system_look.h"
#include "ui/window_class.h"

namespace mgr {
namespace {
constexpr double kPi = 3.1415926535;
constexpr ui::COLORREF kLightGrey = 0xC0C0C0;  // the stock light grey brush
}  // namespace

void RegisterPieChartClass() {
  if (ui::IsWindowClassRegistered(CPieChartCtrl::kClassName)) return;
  ui::RegisterWindowClass({CPieChartCtrl::kClassName, ui::Cursor::Cross, kLightGrey,
                           [](ui::Window* parent, int id) { return new CPieChartCtrl(parent, id); }});
}

CPieChartCtrl::CPieChartCtrl(ui::Window* parent, int id)
    : ui::Window(parent, id), titleFont_(ui::Font::Create("Arial", 15)), legendFont_(ui::Font::Create("Arial", 13)) {
  RegisterPieChartClass();
}

int CPieChartCtrl::AddSlice(ui::COLORREF fill, ui::COLORREF text, int span, const std::string& label) {
  auto* slice = new (std::nothrow) Slice{fill, text, span, label};
  if (!slice) return 0;
  slices_.emplace_back(slice);
  Invalidate();
  return 1;
}

void CPieChartCtrl::RemoveAll() {
  slices_.clear();
  Invalidate();
}

void CPieChartCtrl::SetTitle(const std::string& title) {
  title_ = title;
  Layout();
  Invalidate();
}

void CPieChartCtrl::Layout() {
  ui::Rect r = ClientRect();
  titleHeight_ = 0;
  if (!title_.empty()) {
    ui::MemorySurface probe(1, 1);
    ui::Painter p(probe);
    p.SetFont(titleFont_);
    titleHeight_ = p.MeasureText(title_).cy;
    r.top += 2 * titleHeight_;
  }
  const int side = std::max(0, std::min(r.Width(), r.Height()));
  const int left = r.left + (r.Width() - side) / 2;
  square_ = {left, r.bottom - side, left + side, r.bottom};
}

ui::Rect CPieChartCtrl::PieSquare() {
  if (square_.IsEmpty()) Layout();
  return square_;
}

int CPieChartCtrl::NormaliseAngle(int a) { return a < 0 ? 359 - ((359 - a) % 360) : a % 360; }

ui::Point CPieChartCtrl::PointOnCircle(const ui::Rect& square, int angle, double factor) {
  const int a = NormaliseAngle(angle);
  const double r = square.Height() / 2.0 * factor;
  const double cx = square.left + square.Width() / 2.0, cy = square.top + square.Height() / 2.0;
  return {static_cast<int>(cx + r * std::sin(a * kPi / 180.0)), static_cast<int>(cy - r * std::cos(a * kPi / 180.0))};
}

void CPieChartCtrl::PaintChart(ui::Painter& p) {
  const ui::Rect client = ClientRect();
  const ui::Rect sq = PieSquare();
  p.FillRect(client, ui::GetSysColor(ui::COLOR_BTNFACE));
  p.FillEllipse(sq, kCircleColour);
  const ui::Point centre{sq.left + sq.Width() / 2, sq.top + sq.Height() / 2};
  int start = startAngle_;
  for (const auto& s : slices_) {
    const int end = start + s->span;
    const ui::Point a = PointOnCircle(sq, start, 1.0), b = PointOnCircle(sq, end, 1.0);
    // A whole turn starts and ends at one point, yet it is the whole circle: a full drive
    // must not look empty.
    if (s->span >= 360) p.FillEllipse(sq, s->fill);
    else if (!(a == b) && s->span > 0) p.Pie(sq, NormaliseAngle(start), s->span, s->fill);
    p.SetPen(kLineColour, 1);
    p.MoveTo(a.x, a.y);
    p.LineTo(centre.x, centre.y);
    p.LineTo(b.x, b.y);
    start = end;
  }
  DrawLegend(p);
  p.EllipseOutline(sq, kLineColour);
  if (!title_.empty()) {
    p.SetFont(titleFont_);
    p.SetTextColor(ui::GetSysColor(ui::COLOR_WINDOWTEXT));
    p.SetTransparent(true);
    p.DrawText(title_, {1, 1, client.right, 1 + titleHeight_ + 2}, ui::DT_LEFT | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
  }
}

void CPieChartCtrl::DrawLegend(ui::Painter& p) {
  const ui::Rect client = ClientRect();
  const ui::Rect sq = PieSquare();
  p.SetFont(legendFont_);
  const int row = p.MeasureText("0").cy;
  int top = 0;
  int start = startAngle_;
  for (const auto& s : slices_) {
    if (!s->label.empty()) {
      const ui::Rect box{client.right - row, top, client.right, top + row};
      p.FillRect(box, s->fill);
      p.DrawEdge(box, ui::Edge::Sunken);
      p.SetTextColor(ui::GetSysColor(ui::COLOR_WINDOWTEXT));
      p.SetTransparent(true);
      p.DrawText(s->label, {client.left, top, box.left - 3, top + row},
                 ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE);
      top += row;
    }
    if (s->span > 25) {
      char pct[16];
      std::snprintf(pct, sizeof pct, "%.0f%%", s->span * 100.0 / 360.0);
      const ui::Point m = PointOnCircle(sq, start + s->span / 2, 0.6);
      const ui::Size size = p.MeasureText(pct);
      p.SetTextColor(s->text);
      p.SetTransparent(true);
      p.DrawText(pct, {m.x - size.cx / 2, m.y - size.cy / 2, m.x + size.cx / 2 + 1, m.y + size.cy / 2 + 1},
                 ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    }
    start += s->span;
  }
}

void CPieChartCtrl::OnPaint(ui::Painter& p) {
  ui::MemorySurface s(width(), height());
  {
    ui::Painter off(s);
    PaintChart(off);
  }
  p.DrawSurface(s, 0, 0);
}

void CPieChartCtrl::OnLButtonDown(ui::WPARAM, ui::Point p) {
  SetCapture();
  dragging_ = true;
  last_ = p;
}

// One degree per pixel of horizontal movement.
void CPieChartCtrl::OnMouseMove(ui::WPARAM, ui::Point p) {
  if (!dragging_) return;
  startAngle_ += p.x - last_.x;
  last_ = p;
  UpdateNow(PieSquare());
}

void CPieChartCtrl::OnLButtonUp(ui::WPARAM, ui::Point) {
  dragging_ = false;
  ReleaseCapture();
}

}  // namespace mgr
