#include "topqm/ui_notify_host.h"

#include "topqm/topqm.h"
#include "ui/messaging.h"
#include "ui/socket_notify.h"
#include "ui/timers.h"

namespace topqm {

bool UiNotifyHost::watchSocket(int fd) {
  return ui::AsyncSelect(fd, hwnd_, WM_TOPQ_SOCKET, ui::FD_READ | ui::FD_OOB | ui::FD_ACCEPT | ui::FD_CLOSE);
}

void UiNotifyHost::unwatchSocket(int fd) {
  (void)ui::AsyncSelect(fd, hwnd_, 0, 0);
}  // the notify window is gone: the module is released with it

void UiNotifyHost::armSearchTimer(unsigned milliseconds) {
  (void)ui::SetTimer(hwnd_, TOPQ_SEARCH_TIMER, milliseconds);
}  // the notify window is gone: the module is released with it

void UiNotifyHost::killSearchTimer() {
  (void)ui::KillTimer(hwnd_, TOPQ_SEARCH_TIMER);
}  // the notify window is gone: the module is released with it

void UiNotifyHost::notify(const topq::TopqNotifyRecord::Bytes& record) {
  ui::SendMessage(hwnd_, WM_TOPQ_NOTIFY, 1, reinterpret_cast<ui::LPARAM>(record.data()));
}

}  // namespace topqm
