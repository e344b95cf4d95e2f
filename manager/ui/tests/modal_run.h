#pragma once
// Test support: a modal dialog run with steps done inside its loop, as a user would act on it.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "ui/clock.h"
#include "ui/dialog.h"

namespace mgr::testing {

// Runs the dialog modally; `during` runs once it is on the screen. A dialog still open after it
// is cancelled (code -7 marks that). Returns DoModal's code.
inline int RunModal(ui::Dialog& d, const std::function<void()>& during) {
  bool forced = false;
  QTimer::singleShot(0, [&] {
    if (QTest::qWaitForWindowExposed(&d) && during) during();
    if (d.IsModalRunning() && d.isVisible()) {
      forced = true;
      d.EndDialog(-7);
    }
  });
  const int code = d.DoModal();
  return forced ? -7 : code;
}

// A left click as the mouse makes it, on a window's middle (or a point).
inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
inline void Press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
inline void Release(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }

// The Qt widget a control hosts (the one a user's input reaches).
template <class Q>
Q* Inner(ui::Window* control) {
  return control ? control->findChild<Q*>() : nullptr;
}

// The windows of type T among a window's children (our windows carry no Qt meta object, so
// Qt's own search by type cannot tell them apart).
template <class T>
std::vector<T*> ChildrenOf(QObject* parent) {
  std::vector<T*> out;
  for (QObject* o : parent->findChildren<QObject*>())
    if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
  return out;
}

// A manual clock installed for the scope (and taken away however the test ends).
class ScopedManualClock {
 public:
  explicit ScopedManualClock(std::int64_t start = 0) : clock_(start) { ui::SetClock(&clock_); }
  ~ScopedManualClock() { ui::SetClock(nullptr); }
  void Advance(std::int64_t ms) { clock_.Advance(ms); }

 private:
  ui::ManualClock clock_;
};

}  // namespace mgr::testing
