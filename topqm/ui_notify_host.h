#pragma once
// The notify window as the discovery module's host: socket notices, the search timer and
// WM_TOPQ_NOTIFY through the window layer.
#include "topqm/notify_host.h"
#include "ui/message.h"

namespace topqm {

class UiNotifyHost : public NotifyHost {
 public:
  explicit UiNotifyHost(ui::HWND hwnd) : hwnd_(hwnd) {}
  bool watchSocket(int fd) override;
  void unwatchSocket(int fd) override;
  void armSearchTimer(unsigned milliseconds) override;
  void killSearchTimer() override;
  void notify(const topq::TopqNotifyRecord::Bytes& record) override;

 private:
  ui::HWND hwnd_;
};

}  // namespace topqm
