#pragma once
// The desktop's screen saver and display power while controls live. The first control on the
// desktop switches the screen saver off and the last one to go switches it on again, told apart
// by a named mutex that every live control holds open. The desktop is reached through hooks;
// without a host's own, the platform's desktop inhibit (ui/desktop_inhibit.h) is used.
#include <cstdint>
#include <functional>
#include <string>

#include "win/named_mutex.h"

namespace zpt {

inline constexpr std::uint32_t ES_CONTINUOUS = 0x80000000u;
inline constexpr std::uint32_t ES_DISPLAY_REQUIRED = 0x00000002u;

using ScreenSaverHook = std::function<void(bool active)>;
using ExecutionStateHook = std::function<void(std::uint32_t flags)>;

// Each returns the previous hook.
ScreenSaverHook setScreenSaverHook(ScreenSaverHook hook);
ExecutionStateHook setExecutionStateHook(ExecutionStateHook hook);
// "_ZPTVIEWERCTRL_SCREENSAVER_MUTEX_" unless a test gives its own.
void setScreenSaverMutexName(std::string name);

// One per control, from construction to destruction.
class DesktopPowerHold {
 public:
  DesktopPowerHold();
  ~DesktopPowerHold();
  DesktopPowerHold(const DesktopPowerHold&) = delete;
  DesktopPowerHold& operator=(const DesktopPowerHold&) = delete;

 private:
  win::NamedMutex mutex_;
};

}  // namespace zpt
