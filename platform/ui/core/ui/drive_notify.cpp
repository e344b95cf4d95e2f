#include "ui/drive_notify.h"

#include <QSocketNotifier>

#include "ui/messaging.h"
#include "win/drive_map.h"

namespace ui {

struct DriveChangeNotifier::Impl {
  HWND target = kNoWindow;
  std::shared_ptr<win::DriveMap> drives;
  win::MountWatcher watcher;
  std::unique_ptr<QSocketNotifier> notifier;
};

DriveChangeNotifier::DriveChangeNotifier(HWND target, std::shared_ptr<win::DriveMap> drives)
    : impl_(std::make_unique<Impl>()) {
  impl_->target = target;
  impl_->drives = std::move(drives);
  if (impl_->watcher.fd() < 0 || !impl_->drives) return;
  // The mount table signals a change as an exceptional condition (POLLPRI).
  impl_->notifier = std::make_unique<QSocketNotifier>(impl_->watcher.fd(), QSocketNotifier::Exception);
  QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [this] {
    impl_->watcher.changed();  // consumes the notice
    Check();
  });
}

DriveChangeNotifier::~DriveChangeNotifier() = default;

bool DriveChangeNotifier::ok() const { return impl_->notifier != nullptr; }

void DriveChangeNotifier::Check() {
  if (!impl_->drives) return;
  const win::DriveChange change = impl_->drives->refresh();
  if (change.arrived)
    (void)PostMessage(impl_->target, WM_DEVICECHANGE, DBT_DEVICEARRIVAL,
                      LPARAM(change.arrived));  // a target that is gone hears nothing
  if (change.removed)
    (void)PostMessage(impl_->target, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE,
                      LPARAM(change.removed));  // a target that is gone hears nothing
}

}  // namespace ui
