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
  std::map<KeyFilterId, KeyEventFilter> filters;
  KeyFilterId next = 1;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    // Qt offers one key event to each widget up the chain; filter it once, at the
    // widget it was sent to first (the focus widget).
    if (watched != QApplication::focusWidget() && QApplication::focusWidget()) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    // A held key: Qt pairs each repeated press with a release; only the last release counts.
    if (e->type() == QEvent::KeyRelease && ke->isAutoRepeat()) return false;
    KeyEvent key;
    key.vk = VirtualKeyOf(*ke);
    if (!key.vk) return false;
    for (auto* w = qobject_cast<QWidget*>(watched); w && !key.target; w = w->parentWidget())
      key.target = dynamic_cast<Window*>(w);
    key.msg = e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    key.repeat = e->type() == QEvent::KeyPress && ke->isAutoRepeat();
    auto copy = filters;
    for (auto& [id, f] : copy)
      if (f(key)) return true;
    return false;
  }
};

AppKeyFilter*& filter() {
  static AppKeyFilter* f = nullptr;
  return f;
}

}  // namespace

KeyFilterId InstallKeyEventFilter(KeyEventFilter f) {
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

KeyFilterId InstallKeyFilter(KeyFilter f) {
  if (!f) return 0;
  return InstallKeyEventFilter([f = std::move(f)](const KeyEvent& k) { return f(k.msg, k.vk, k.target); });
}

void RemoveKeyFilter(KeyFilterId id) {
  if (filter()) filter()->filters.erase(id);
}

}  // namespace ui
