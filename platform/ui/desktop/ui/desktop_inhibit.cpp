#include "ui/desktop_inhibit.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QThread>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace ui {
namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";

struct State {
  bool saverSuspended = false;
  bool displayRequired = false;
  bool applied = false;  // what the desktop was last told
  bool pending = false;  // an Inhibit call is on its way
  bool held = false;     // a cookie is held
  quint32 cookie = 0;
};

State& state() {
  static State s;
  return s;
}

bool Wanted() { return state().saverSuspended || state().displayRequired; }

// Only a session bus that is there: an unset address would make the bus library start a
// daemon of its own for the X display.
bool SessionBusThere() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

Display* X11Display() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

void UnInhibit() {
  State& s = state();
  if (!s.held) return;
  s.held = false;
  QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
  m << s.cookie;
  QDBusConnection::sessionBus().asyncCall(m);
}

void Apply();

void Inhibit() {
  State& s = state();
  if (s.held || s.pending || !SessionBusThere()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
  m << QStringLiteral("ZPT suite") << QStringLiteral("live video is shown");
  s.pending = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(m), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* w) {
    State& st = state();
    st.pending = false;
    QDBusPendingReply<quint32> reply = *w;
    if (!reply.isError()) {
      st.cookie = reply.value();
      st.held = true;
      if (!Wanted()) UnInhibit();  // let go while the answer was on its way
    }
    w->deleteLater();
  });
}

void Apply() {
  State& s = state();
  const bool want = Wanted();
  if (want == s.applied) return;
  s.applied = want;
  if (Display* d = X11Display()) {
    XScreenSaverSuspend(d, want ? True : False);
    XFlush(d);
  }
  if (want) Inhibit();
  else UnInhibit();
}

// The bus and the display are used from the application's thread only.
template <class F>
void OnAppThread(F f) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() == app->thread()) f();
  else QMetaObject::invokeMethod(app, f, Qt::QueuedConnection);
}

}  // namespace

void SetScreenSaverActive(bool active) {
  OnAppThread([active] {
    state().saverSuspended = !active;
    Apply();
  });
}

void SetDisplayRequired(bool required) {
  OnAppThread([required] {
    state().displayRequired = required;
    Apply();
  });
}

bool DesktopInhibitWanted() { return Wanted(); }
bool DesktopInhibitHeld() { return state().held; }

}  // namespace ui
