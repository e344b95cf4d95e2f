#include "ui/monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <map>

#include "ui/window.h"

namespace ui {
namespace {

std::uint32_t IdOf(QScreen* s) {
  static auto* ids = new std::map<QScreen*, std::uint32_t>;
  static std::uint32_t next = 1;
  auto it = ids->find(s);
  if (it != ids->end()) return it->second;
  QObject::connect(s, &QObject::destroyed, [s] { ids->erase(s); });
  return (*ids)[s] = next++;
}

MonitorInfo InfoOf(QScreen* s) {
  MonitorInfo m;
  m.id = IdOf(s);
  m.bounds = Rect::FromQRect(s->geometry());
  m.workArea = Rect::FromQRect(s->availableGeometry());
  m.primary = s == QGuiApplication::primaryScreen();
  m.name = s->name().toStdString();
  return m;
}

long long DistanceSquared(const Rect& r, Point p) {
  const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

std::vector<MonitorInfo> Monitors() {
  std::vector<MonitorInfo> out;
  for (QScreen* s : QGuiApplication::screens()) out.push_back(InfoOf(s));
  return out;
}

std::optional<MonitorInfo> MonitorById(std::uint32_t id) {
  for (const auto& m : Monitors())
    if (m.id == id) return m;
  return std::nullopt;
}

MonitorInfo MonitorFromPoint(Point p) {
  MonitorInfo best;
  long long bestDistance = LLONG_MAX;
  for (const auto& m : Monitors()) {
    const long long d = DistanceSquared(m.bounds, p);
    if (d < bestDistance) {
      bestDistance = d;
      best = m;
    }
  }
  return best;
}

MonitorInfo MonitorOfWindow(const Window* w) {
  if (!w) return MonitorFromPoint({0, 0});
  const Rect r = w->ScreenRect();
  return MonitorFromPoint({r.left + r.Width() / 2, r.top + r.Height() / 2});
}

Rect VirtualScreen() {
  QRect all;
  for (QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
  return Rect::FromQRect(all);
}

bool ShowFullScreen(Window* w, std::uint32_t monitorId) {
  const auto m = MonitorById(monitorId);
  if (!w || !m || !w->isWindow()) return false;
  w->setWindowFlag(Qt::FramelessWindowHint, true);
  w->MoveWindow(m->bounds);
  w->show();
  return true;
}

void EndFullScreen(Window* w, const Rect& restore) {
  if (!w) return;
  w->setWindowFlag(Qt::FramelessWindowHint, false);
  w->MoveWindow(restore);
  w->show();
}

}  // namespace ui
