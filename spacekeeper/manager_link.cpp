#include "spacekeeper/manager_link.h"

#include <array>

#include "manager/core/manager_events.h"

namespace keeper {

ManagerLink::Open ManagerLink::OpenManagerEvents(int instance) {
  mgr::ManagerEventNames names = mgr::EventNamesForInstance(instance);
  bool existed = false;
  if (settingChanged_.create(names.settingChanged, win::NamedEvent::Reset::Auto, false, &existed) !=
          win::ERROR_SUCCESS ||
      !existed) {
    settingChanged_.close();
    return Open::NoManager;
  }
  existed = false;
  if (terminating_.create(names.terminating, win::NamedEvent::Reset::Auto, false, &existed) != win::ERROR_SUCCESS ||
      !existed) {
    Close();
    return Open::NoTerminateEvent;
  }
  return Open::Ok;
}

bool ManagerLink::WaitManagerEvents(std::uint32_t ms) {
  if (!settingChanged_.isOpen() || !terminating_.isOpen()) return true;
  std::array<win::Waitable*, 2> events{&settingChanged_, &terminating_};
  std::uint32_t r = win::waitForMultipleObjects(events, ms);
  return r != win::WAIT_TIMEOUT;
}

void ManagerLink::Close() {
  settingChanged_.close();
  terminating_.close();
}

}  // namespace keeper
