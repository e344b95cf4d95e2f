#include "ui/key_filter.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>

#include "ui/keys.h"
#include "ui/window.h"

namespace ui {
namespace {

class AppKeyFilter final : public QObject {
 public:
  std::map<KeyFilterId, KeyFilter> filters;
  KeyFilterId next = 1;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    // Qt offers one key event to each widget up the chain; filter it once, at the
    // widget it was sent to first (the focus widget).
    if (watched != QApplication::focusWidget() && QApplication::focusWidget()) return false;
    const unsigned vk = VirtualKeyOf(*static_cast<QKeyEvent*>(e));
    if (!vk) return false;
    Window* target = nullptr;
    for (auto* w = qobject_cast<QWidget*>(watched); w && !target; w = w->parentWidget()) target = dynamic_cast<Window*>(w);
    const UINT msg = e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    auto copy = filters;
    for (auto& [id, f] : copy)
      if (f(msg, vk, target)) return true;
    return false;
  }
};

AppKeyFilter*& filter() {
  static AppKeyFilter* f = nullptr;
  return f;
}

}  // namespace

KeyFilterId InstallKeyFilter(KeyFilter f) {
  if (!qApp || !f) return 0;
  if (!filter()) {
    filter() = new AppKeyFilter;
    filter()->setParent(qApp);
    qApp->installEventFilter(filter());
  }
  const KeyFilterId id = filter()->next++;
  filter()->filters[id] = std::move(f);
  return id;
}

void RemoveKeyFilter(KeyFilterId id) {
  if (filter()) filter()->filters.erase(id);
}

}  // namespace ui
