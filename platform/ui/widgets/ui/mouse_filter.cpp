#include "ui/mouse_filter.h"

#include <QApplication>
#include <QMouseEvent>

#include <map>
#include <tuple>

#include "ui/window.h"

namespace ui {
namespace {

class AppMouseFilter final : public QObject {
 public:
  std::map<MouseFilterId, MouseReleaseFilter> filters;
  MouseFilterId next = 1;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton && me->button() != Qt::RightButton) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;  // the window handle's copy: the widget gets its own
    // A release a widget leaves unhandled goes on to its parents: filter it once.
    const QPoint g = me->globalPosition().toPoint();
    const auto key = std::make_tuple(me->timestamp(), int(me->button()), g.x(), g.y());
    if (key == last_) return false;
    last_ = key;
    Window* target = nullptr;
    for (QWidget* w = widget; w && !target; w = w->parentWidget()) target = dynamic_cast<Window*>(w);
    const UINT msg = me->button() == Qt::LeftButton ? WM_LBUTTONUP : WM_RBUTTONUP;
    auto copy = filters;
    bool swallow = false;
    for (auto& [id, f] : copy)
      if (f(msg, target, Point{g.x(), g.y()})) swallow = true;
    return swallow;
  }

 private:
  std::tuple<quint64, int, int, int> last_{~quint64{0}, 0, 0, 0};
};

AppMouseFilter*& filter() {
  static AppMouseFilter* f = nullptr;
  return f;
}

}  // namespace

MouseFilterId InstallMouseReleaseFilter(MouseReleaseFilter f) {
  if (!qApp || !f) return 0;
  if (!filter()) {
    filter() = new AppMouseFilter;
    filter()->setParent(qApp);
    qApp->installEventFilter(filter());
  }
  const MouseFilterId id = filter()->next++;
  filter()->filters[id] = std::move(f);
  return id;
}

void RemoveMouseReleaseFilter(MouseFilterId id) {
  if (filter()) filter()->filters.erase(id);
}

}  // namespace ui
