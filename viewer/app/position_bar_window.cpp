#include "position_bar_window.h"

#include "ui/messaging.h"
#include "ui/painter.h"
#include "viewer_messages.h"

namespace viewer::app {

CPositionBar::CPositionBar(ui::Window* parent, int id) : ui::Window(parent, id) {
  bar_.SetAsk([this](int wParam) -> long {
    ui::Window* p = ParentWindow();
    return p ? long(ui::SendMessage(p->hwnd(), WM_POSITION_BAR, ui::WPARAM(wParam), ui::LPARAM(this->id()))) : 0;
  });
}

void CPositionBar::SetRange(int minimum, int maximum) {
  if (bar_.SetRange(minimum, maximum)) Invalidate();
}

void CPositionBar::SetPos(int position) {
  if (bar_.SetPos(position)) Invalidate();
}

void CPositionBar::OnEraseBackground(ui::Painter& p) {
  const int w = width(), h = height();
  p.FillRect(ClientRect(), viewer::kPositionBarFace);
  p.Line(3, h / 2, w - 3, h / 2, viewer::kPositionBarTrack);
  p.Line(3, h / 2 + 1, w - 3, h / 2 + 1, viewer::kPositionBarTrack);
}

void CPositionBar::OnPaint(ui::Painter& p) {
  if (!bar_.PaintsThumb()) return;
  const int w = width(), h = height();
  for (int x : bar_.tickXs(w)) p.Line(x, h / 2 + 2, x, h / 2 + 5, 0x000000);
  const int x = bar_.xOf(bar_.GetPos(), w);
  p.FillPolygon({{x, h / 2}, {x - 4, h / 2 - 7}, {x + 4, h / 2 - 7}}, bar_.thumbColour());
}

void CPositionBar::apply(const viewer::PositionBar::Effect& e) {
  if (e.capture) SetCapture();
  if (e.release) ReleaseCapture();
  if (e.trackLeave) TrackMouseLeave();
  if (e.repaintUpper) InvalidateRect({0, 0, width(), height() / 2 + 6});
}

void CPositionBar::OnLButtonDown(ui::WPARAM, ui::Point p) { apply(bar_.LeftDown(p.x, p.y, width(), height())); }
void CPositionBar::OnLButtonUp(ui::WPARAM, ui::Point p) { apply(bar_.LeftUp(p.x, p.y, width(), height())); }
void CPositionBar::OnLButtonDblClk(ui::WPARAM, ui::Point p) { apply(bar_.DoubleClick(p.x, width())); }
void CPositionBar::OnMouseMove(ui::WPARAM, ui::Point p) { apply(bar_.MouseMove(p.x, p.y, width(), height())); }

}  // namespace viewer::app
