#include "ui/display_notify.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/messaging.h"

namespace ui {
namespace {

HWND& target() {
  static HWND t = kNoWindow;
  return t;
}

void Changed() { (void)PostMessage(target(), WM_DISPLAYCHANGE, 0, 0); }  // a target that is gone hears nothing

void Watch(QScreen* s) {
  QObject::connect(s, &QScreen::geometryChanged, qApp, [] { Changed(); });
}

}  // namespace

void PostDisplayChanges(HWND hwnd) {
  static bool connected = false;
  target() = hwnd;
  if (connected || !qApp) return;
  connected = true;
  for (QScreen* s : QGuiApplication::screens()) Watch(s);
  QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [](QScreen* s) {
    Watch(s);
    Changed();
  });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, [] { Changed(); });
}

}  // namespace ui
