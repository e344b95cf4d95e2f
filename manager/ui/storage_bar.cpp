#include "manager/ui/storage_bar.h"

#include <cmath>

#include "ui/messaging.h"
#include "ui/painter.h"

namespace mgr {

CStorageBar::CStorageBar(ui::Window* parent, int id) : ui::Window(parent, id) {}

bool CStorageBar::SetRange(int minimum, int maximum) {
  if (maximum <= minimum) return false;
  min_ = minimum;
  max_ = maximum;
  Invalidate();
  return true;
}

bool CStorageBar::SetPos(int pos) {
  if (pos < min_ || pos > max_) return false;
  pos_ = pos;
  Invalidate(false);
  return true;
}

// From the inner rectangle as it is now, so the order of the first range and the first paint
// does not matter.
double CStorageBar::PixelsPerUnit() const {
  return static_cast<double>(InnerRect().Width()) / static_cast<double>(max_ - min_);
}

void CStorageBar::OnEraseBackground(ui::Painter& p) { p.FillRect(ClientRect(), background_); }

void CStorageBar::OnPaint(ui::Painter& p) {
  if (pos_ <= min_) return;
  const ui::Rect inner = InnerRect();
  ui::MemorySurface s(inner.Width(), inner.Height(), kEmptyColour);
  {
    ui::Painter off(s);
    // The used part measured from the minimum, so ranges that do not start at 0 draw right.
    const int filled = static_cast<int>(std::lround((pos_ - min_) * PixelsPerUnit()));
    off.FillRect({0, 0, filled, inner.Height()}, bar_);
  }
  p.DrawSurface(s, inner.left, inner.top);
}

void CStorageBar::Forward(ui::UINT msg) {
  ui::Window* parent = ParentWindow();
  if (!parent) return;
  for (QObject* child : parent->children())
    if (auto* w = dynamic_cast<ui::Window*>(child); w && w != this && w->id() == kGaugeId) {
      w->Send(msg, msg == ui::WM_LBUTTONDOWN ? ui::MK_LBUTTON : 0, 0);
      return;
    }
}

}  // namespace mgr
