#include "manager/ui/slider_wnd.h"

#include <algorithm>

#include "manager/ui/ctrl_messages.h"
#include "ui/painter.h"

namespace mgr {

CSliderWnd::CSliderWnd(ui::Window* parent, int id) : ui::Window(parent, id) {}

double CSliderWnd::PixelsPerStep() const { return static_cast<double>(width()) / (max_ - min_); }

bool CSliderWnd::SetRange(int minimum, int maximum) {
  if (maximum <= minimum) return false;
  min_ = minimum;
  max_ = maximum;
  return true;
}

void CSliderWnd::SetPos(int pos) {
  if (pos > max_) {
    pos_ = max_;
    thumb_ = width();
  } else if (pos < min_) {
    pos_ = min_;
    thumb_ = 0;
  } else {
    pos_ = pos;
    thumb_ = static_cast<int>((pos - min_) * PixelsPerStep());
  }
  Invalidate(false);
}

void CSliderWnd::SetBarColor(ui::COLORREF colour) {
  bar_ = colour;
  Invalidate(false);
}

void CSliderWnd::Report() { NotifyMainWindow(WM_SLIDER_POS, static_cast<ui::WPARAM>(id()), pos_); }

// Past the right edge the maximum, past the left the minimum; between, the first value whose
// pixel lies right of the pointer. The thumb follows the pointer exactly.
void CSliderWnd::Track(int x) {
  if (x >= width() - 1) {
    pos_ = max_;
  } else if (x <= 0) {
    pos_ = min_;
  } else {
    const double step = PixelsPerStep();
    int v = min_;
    while (v < max_ && (v - min_) * step <= x) ++v;
    pos_ = v;
  }
  thumb_ = std::clamp(x, 0, width());
  UpdateNow();
  Report();
}

void CSliderWnd::OnLButtonDown(ui::WPARAM, ui::Point p) {
  if (dragging_) return;
  dragging_ = true;
  SetCapture();
  Track(p.x);
}

void CSliderWnd::OnMouseMove(ui::WPARAM, ui::Point p) {
  if (dragging_) Track(p.x);
}

void CSliderWnd::EndDrag() {
  dragging_ = false;
  Report();
}

void CSliderWnd::OnLButtonUp(ui::WPARAM, ui::Point) {
  if (!dragging_) return;
  dragging_ = false;  // before the capture goes, so the loss is not taken for a second end
  ReleaseCapture();
  Report();
}

// A drag that loses the mouse ends where it is.
void CSliderWnd::OnCaptureChanged(ui::Window*) {
  if (dragging_) EndDrag();
}

void CSliderWnd::OnPaint(ui::Painter& p) {
  ui::MemorySurface s(width(), height(), background_);
  {
    ui::Painter off(s);
    off.FillRect({0, 0, thumb_, height()}, bar_);
  }
  p.DrawSurface(s, 0, 0);
}

}  // namespace mgr
