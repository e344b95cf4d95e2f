#include "manager/ui/screen_drop_target.h"

#include <climits>

#include "ui/cursors.h"

namespace mgr {
namespace {

bool HoldsInclusive(const ui::Rect& r, ui::Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

std::vector<ui::Window*> ChildWindows(const ui::Window* parent) {
  std::vector<ui::Window*> out;
  for (QObject* o : parent->children())
    if (auto* w = dynamic_cast<ui::Window*>(o); w && !w->isWindow()) out.push_back(w);
  return out;
}

}  // namespace

ui::Window* WindowUnderPoint(ui::Point screen) {
  ui::Window* top = ui::TopLevelWindowFromPoint(screen);
  if (!top) return nullptr;
  ui::Window* child = nullptr;
  for (ui::Window* w : ChildWindows(top))
    if (w->ScreenRect().Contains(screen)) {
      child = w;
      break;
    }
  if (!child) return top;
  ui::Window* best = nullptr;
  long long bestArea = LLONG_MAX;
  for (ui::Window* w : ChildWindows(top)) {
    const ui::Rect r = w->ScreenRect();
    const long long area = static_cast<long long>(r.Width()) * r.Height();
    if (HoldsInclusive(r, screen) && area < bestArea) {
      best = w;
      bestArea = area;
    }
  }
  return best;
}

int CScreenDropTarget::OnDrop(ui::Window* mainWindow, ui::Point point) {
  ui::WaitCursor wait;
  if (!mainWindow || !state_.Drag().sourceView) return 0;
  ui::Window* tree = deviceTree_ ? deviceTree_() : nullptr;
  if (!tree || WindowUnderPoint(mainWindow->ClientToScreen(point)) != tree) return 0;
  return RemoveViewFromWall(state_, host_);
}

}  // namespace mgr
