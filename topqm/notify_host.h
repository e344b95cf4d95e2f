#pragma once
// What the discovery module needs from the window that it reports to. The module runs on
// that window's thread only; the host calls back into it from there.
#include <cstdint>

#include "topqm/topq_notify_record.h"

namespace topqm {

class NotifyHost {
 public:
  virtual ~NotifyHost() = default;
  // Starts and stops readiness reports for a socket (DiscoveryModule::onSocketReadable).
  virtual bool watchSocket(int fd) = 0;
  virtual void unwatchSocket(int fd) = 0;
  // Arms (or re-arms) the search timer; its expiry calls DiscoveryModule::onSearchTimer.
  virtual void armSearchTimer(unsigned milliseconds) = 0;
  virtual void killSearchTimer() = 0;
  // Hands one found device to the window, synchronously; the bytes live only for the call.
  virtual void notify(const topq::TopqNotifyRecord::Bytes& record) = 0;
};

}  // namespace topqm
