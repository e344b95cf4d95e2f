#include "manager/core/keeper_control.h"

#include <chrono>

#include "debug/udp_debug_printf.h"
#include "manager/core/manager_events.h"

namespace mgr {

KeeperControl::KeeperControl(std::string folder, int instance) : folder_(std::move(folder)), instance_(instance) {}

KeeperControl::~KeeperControl() { Stop(true); }

bool KeeperControl::CreateEvents() {
  const ManagerEventNames names = EventNamesForInstance(instance_);
  bool ok = true;
  if (settingChanged_.create(names.settingChanged, win::NamedEvent::Reset::Auto, false) != win::ERROR_SUCCESS) {
    UdpDebugPrintf("Failed to create an event \"%s\"\r\n", names.settingChanged.c_str());
    ok = false;
  }
  if (terminating_.create(names.terminating, win::NamedEvent::Reset::Auto, false) != win::ERROR_SUCCESS) {
    UdpDebugPrintf("Failed to create an event \"%s\"\r\n", names.terminating.c_str());
    ok = false;
  }
  return ok;
}

bool KeeperControl::Running() { return process_.isStarted() && process_.running(); }

void KeeperControl::Start() {
  if (Running()) return;
  if (process_.isStarted()) process_.close();
  // An event left set by a failed reset only makes the new keeper reread or end at once; the
  // manager starts it again at the next change.
  if (settingChanged_.isOpen()) (void)settingChanged_.reset();
  if (terminating_.isOpen()) (void)terminating_.reset();
  args_.clear();
  if (instance_ == 2) args_.push_back("--instance=2");
  const win::ErrorCode e = process_.start(folder_ + "/ZPTSpaceMgr", args_);
  if (e != win::ERROR_SUCCESS) {
    UdpDebugPrintf("The ZPTSpaceMgr is failed to create process... Error:%d(0x%.8x)\r\n", int(e), unsigned(e));
    return;
  }
  UdpDebugPrintf("The ZPTSpaceMgr is created successfully...:0x%.8x\r\n", unsigned(process_.pid()));
  if (onChange) onChange("start", process_.pid(), 0);
}

int KeeperControl::Stop(bool terminate, std::uint32_t waitMs) {
  win::NamedEvent& event = terminate ? terminating_ : settingChanged_;
  // A keeper that misses the event is ended below once the wait runs out.
  if (event.isOpen()) (void)event.set();
  if (!process_.isStarted()) return 1;
  const int pid = process_.pid();
  const auto start = std::chrono::steady_clock::now();
  lastStopForced_ = false;
  if (process_.wait(waitMs) != win::WAIT_OBJECT_0) {
    // A keeper that does not hear its events is ended: the manager never hangs on it.
    lastStopForced_ = true;
    (void)process_.terminate();  // fails only for a process that is gone already
    process_.wait(1000);
  }
  lastStopMs_ = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  process_.close();
  UdpDebugPrintf("The ZPTSpaceMgr is terminated...\r\n");
  if (onChange) onChange(lastStopForced_ ? "ended" : "stop", pid, lastStopMs_);
  return 1;
}

}  // namespace mgr
