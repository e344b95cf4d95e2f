#include "motion_event.h"

#include "ui/messaging.h"
#include "ui/painter.h"
#include "viewer_messages.h"
#include "win/path.h"

namespace viewer::app {

namespace {
ui::COLORREF ref(viewer::Rgb c) { return ui::Rgb(c.r, c.g, c.b); }
}  // namespace

CMotionEvent::CMotionEvent(ui::Window* parent, int id) : ui::Window(parent, id), mouse_(bar_, 600, 16) {}

int CMotionEvent::SetIndexFile(const std::string& recordingPath) {
  std::string native;
  if (win::toNativePath(recordingPath, native) != win::ERROR_SUCCESS) native = recordingPath;
  const int r = bar_.SetIndexFile(native);
  Invalidate();
  return r;
}

void CMotionEvent::Clear() {
  bar_.Clear();
  Invalidate();
}

bool CMotionEvent::SetPos(std::int64_t frame) {
  const bool ok = bar_.SetPos(frame);
  if (ok) Invalidate();
  return ok;
}

void CMotionEvent::OnPaint(ui::Painter& p) {
  const viewer::EventBarPaint paint = viewer::paintEventBar(bar_, width(), height(), mouse_.thumbColour());
  p.FillRect(ClientRect(), ref(paint.background));
  for (const viewer::PaintLine& l : paint.lines) p.Line(l.x0, l.y0, l.x1, l.y1, ref(l.colour));
  if (paint.hasThumb)
    p.FillPolygon({{paint.thumb[0][0], paint.thumb[0][1]},
                   {paint.thumb[1][0], paint.thumb[1][1]},
                   {paint.thumb[2][0], paint.thumb[2][1]}},
                  ref(paint.thumbColour));
}

void CMotionEvent::OnMouseMove(ui::WPARAM, ui::Point p) {
  TrackMouseLeave();
  apply(mouse_.move(p.x, p.y));
}

void CMotionEvent::apply(const viewer::BarMouseResult& r) {
  if (r.capture) SetCapture();
  if (r.release) ReleaseCapture();
  if (r.repaint) Invalidate();
  if (r.sendJump)
    if (ui::Window* parent = ParentWindow()) {
      double fraction = bar_.fraction();
      ui::SendMessage(parent->hwnd(), WM_EVENTBAR_JUMP, ui::WPARAM(id()), ui::LPARAM(&fraction));
    }
}

}  // namespace viewer::app
