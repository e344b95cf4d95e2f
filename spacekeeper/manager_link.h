#pragma once
// The keeper's only link to its manager: the two auto-reset events of one manager instance.
#include <cstdint>

#include "win/named_event.h"

namespace keeper {

class ManagerLink {
 public:
  enum class Open { Ok, NoManager, NoTerminateEvent };
  // Opens the instance's events; the caller shows the message for NoManager.
  Open OpenManagerEvents(int instance);
  // True when either event was set within ms (0 = just look).
  bool WaitManagerEvents(std::uint32_t ms);
  void Close();

 private:
  win::NamedEvent settingChanged_;
  win::NamedEvent terminating_;
};

}  // namespace keeper
