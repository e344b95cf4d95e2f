#pragma once
// libTOPQM.so: device discovery for a window-based program. Set a notify window on its
// thread, search, and receive each found device as WM_TOPQ_NOTIFY (wParam 1, lParam the
// address of a 272-byte TopqNotifyRecord, valid only during the call) while the window's
// messages are dispatched. All calls belong on the notify window's thread.
//
// Results: -1 success; 2001 no window to release; 2002 no notify window; 2003 a window is
// already set; 2005 unusable remote host; other values a socket failure as the Windows
// Sockets error number less 10000 (48: address in use).
#include "ui/message.h"

inline constexpr ui::UINT WM_TOPQ_NOTIFY = 0x8A77;
inline constexpr ui::UINT WM_TOPQ_SOCKET = 0x85C8;
inline constexpr std::uint32_t TOPQ_SEARCH_TIMER = 0xEFFFFFFF;

extern "C" {
__attribute__((visibility("default"))) int topqSetNotifyWindow(ui::HWND hwnd);
__attribute__((visibility("default"))) int topqReleaseNotifyWindow(void);
__attribute__((visibility("default"))) int topqSearch(int parameter);
__attribute__((visibility("default"))) int topqRemoteScan(const char *host, int port);
}
