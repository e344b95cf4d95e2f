#include "topqm/ui_notify_host.h"

#include "topqm/topqm.h"
#include "ui/messaging.h"
#include "ui/socket_notify.h"
#include "ui/timers.h"

namespace topqm {

bool UiNotifyHost::watchSocket(int fd) {
  return ui::AsyncSelect(fd, hwnd_, WM_TOPQ_SOCKET, ui::FD_READ | ui::FD_OOB | ui::FD_ACCEPT | ui::FD_CLOSE);
}

void UiNotifyHost::unwatchSocket(int fd) { ui::AsyncSelect(fd, hwnd_, 0, 0); }

void UiNotifyHost::armSearchTimer(unsigned milliseconds) { ui::SetTimer(hwnd_, TOPQ_SEARCH_TIMER, milliseconds); }

void UiNotifyHost::killSearchTimer() { ui::KillTimer(hwnd_, TOPQ_SEARCH_TIMER); }

void UiNotifyHost::notify(const topq::TopqNotifyRecord::Bytes &record) {
  ui::SendMessage(hwnd_, WM_TOPQ_NOTIFY, 1, reinterpret_cast<ui::LPARAM>(record.data()));
}

}  // namespace topqm
