// Window timers by 32-bit id: WM_TIMER with the id in wParam, on the owner thread.
// At most one WM_TIMER per timer is pending at a time (late ticks merge, as on
// Windows). Periods below 10 ms count as 10 ms.
#pragma once

#include <cstdint>

#include "ui/message.h"

namespace ui {

// Owner thread only. Starts the timer, or restarts it with the new period when the id
// is already running. False for a dead or closing window or a call from another thread.
[[nodiscard]] bool SetTimer(HWND hwnd, std::uint32_t id, std::uint32_t periodMs);
// False when no such timer runs. A WM_TIMER not yet delivered is withdrawn.
[[nodiscard]] bool KillTimer(HWND hwnd, std::uint32_t id);

}  // namespace ui
