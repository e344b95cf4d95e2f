// Socket readiness as window messages (the stand-in for window-message socket
// notification). The message arrives on the window's thread with the socket in
// wParam and MakeLParam(event, error) in lParam. Read, accept and close notices repeat
// while the condition holds, but only after the previous notice was handled; write and
// connect notices come once per AsyncSelect call.
#pragma once

#include "ui/message.h"

namespace ui {

constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

// Owner thread of hwnd only. Replaces any earlier registration of the socket;
// events 0 (or msg 0) cancels. False for a dead window, a call from another thread or
// a bad descriptor. Registrations end with the window. The socket itself stays the
// caller's; cancel before closing it.
[[nodiscard]] bool AsyncSelect(int fd, HWND hwnd, UINT msg, long events);

}  // namespace ui
