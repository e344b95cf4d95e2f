#include "ui/system_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include "ui/messaging.h"
#include "ui/window.h"

namespace ui {
namespace {

constexpr const char* kMenuProperty = "zpt_system_menu";

QMenu* menuOf(Window* w) {
  if (auto* m = w->findChild<QMenu*>(kMenuProperty, Qt::FindDirectChildrenOnly)) return m;
  auto* m = new QMenu(w);
  m->setObjectName(kMenuProperty);
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), w);
  QObject::connect(shortcut, &QShortcut::activated, w, [w] { ShowSystemMenu(w); });
  return m;
}

}  // namespace

void AppendSystemMenuItem(Window* window, UINT id, const std::string& text) {
  QMenu* m = menuOf(window);
  if (!m->isEmpty()) m->addSeparator();
  QAction* a = m->addAction(QString::fromStdString(text));
  const HWND hwnd = window->hwnd();
  // A window that is gone hears nothing.
  QObject::connect(a, &QAction::triggered, window, [hwnd, id] { (void)PostMessage(hwnd, WM_SYSCOMMAND, id, 0); });
}

void ShowSystemMenu(Window* window) {
  if (auto* m = window->findChild<QMenu*>(kMenuProperty, Qt::FindDirectChildrenOnly))
    m->popup(window->mapToGlobal(QPoint(0, 0)));
}

}  // namespace ui
