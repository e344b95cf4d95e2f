#include "ui/suspend_notice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QObject>

#include <unistd.h>

#include <cstdlib>

#include "ui/messaging.h"

namespace ui {
namespace {
constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";

// Only a system bus that is there: without one the bus library is not started at all.
bool SystemBusThere() {
  const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  if (address && *address) return true;
  return access("/run/dbus/system_bus_socket", F_OK) == 0 || access("/var/run/dbus/system_bus_socket", F_OK) == 0;
}
}  // namespace

class SuspendNotice::Listener : public QObject {
  Q_OBJECT

 public:
  explicit Listener(HWND target) : target_(target) {
    if (!SystemBusThere()) return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    bus.connect(kService, kPath, kInterface, "PrepareForSleep", this, SLOT(PrepareForSleep(bool)));
    TakeInhibitor();
  }
  ~Listener() override { Release(); }
  bool Holding() const { return fd_ >= 0; }

 public slots:
  void PrepareForSleep(bool start) {
    if (start) {
      // The window finishes its work before the inhibitor goes, which lets the sleep go on.
      SendMessage(target_, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0);
      Release();
    } else {
      (void)PostMessage(target_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);  // a target that is gone hears nothing
      TakeInhibitor();
    }
  }

 private:
  void TakeInhibitor() {
    if (fd_ >= 0 || pending_) return;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
    m << QStringLiteral("sleep") << QStringLiteral("ZPT suite") << QStringLiteral("recordings are finalised first")
      << QStringLiteral("delay");
    pending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(m), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
      pending_ = false;
      QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
      if (!reply.isError() && reply.value().isValid()) fd_ = dup(reply.value().fileDescriptor());
      w->deleteLater();
    });
  }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  HWND target_;
  int fd_ = -1;
  bool pending_ = false;
};

SuspendNotice::SuspendNotice(HWND target) : listener_(std::make_unique<Listener>(target)) {}
SuspendNotice::~SuspendNotice() = default;
bool SuspendNotice::Holding() const { return listener_->Holding(); }

}  // namespace ui

#include "suspend_notice.moc"
