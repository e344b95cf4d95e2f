#ifndef TOPQM_TOPQM_H
#define TOPQM_TOPQM_H
/* libTOPQM.so: device discovery for a window-based program. Set a notify window on its
 * thread, search, and receive each found device as WM_TOPQ_NOTIFY (wParam 1, lParam the
 * address of a 272-byte TopqNotifyRecord, valid only during the call) while the window's
 * messages are dispatched. All calls belong on the notify window's thread. A C header: C and
 * C++ hosts include it alike. */
#include <stdint.h>

#ifndef ZPT_EXPORT
#define ZPT_EXPORT __attribute__((visibility("default")))
#endif
#ifndef ZPT_NOEXCEPT
#ifdef __cplusplus
#define ZPT_NOEXCEPT noexcept
#else
#define ZPT_NOEXCEPT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Window handles and message numbers of the window layer (ui::HWND, ui::UINT). */
typedef uint32_t TopqWindow;
static const uint32_t WM_TOPQ_NOTIFY = 0x8A77u;
static const uint32_t WM_TOPQ_SOCKET = 0x85C8u;
static const uint32_t TOPQ_SEARCH_TIMER = 0xEFFFFFFFu;

/* Results. Any other value is a socket failure as the Windows Sockets error number less 10000
 * (48: address in use). */
enum TopqResult {
  TOPQ_OK = -1,
  TOPQ_ERR_NO_WINDOW_SET = 2001, /* release without a window */
  TOPQ_ERR_NO_WINDOW = 2002,     /* search or scan without a window */
  TOPQ_ERR_WINDOW_SET = 2003,    /* a window is already set */
  TOPQ_ERR_BAD_HOST = 2005,      /* remote scan: unusable host */
  TOPQ_ERR_NO_BUFFERS = 55       /* no memory or buffer space (the socket error 10055) */
};

ZPT_EXPORT int topqSetNotifyWindow(TopqWindow hwnd) ZPT_NOEXCEPT;
ZPT_EXPORT int topqReleaseNotifyWindow(void) ZPT_NOEXCEPT;
ZPT_EXPORT int topqSearch(int parameter) ZPT_NOEXCEPT;
ZPT_EXPORT int topqRemoteScan(const char* host, int port) ZPT_NOEXCEPT;

/* A result in words (English, never null). In the header: the library's exports stay its four. */
static inline const char* topqResultText(int result) {
  switch (result) {
    case TOPQ_OK: return "success";
    case TOPQ_ERR_NO_WINDOW_SET: return "no notify window to release";
    case TOPQ_ERR_NO_WINDOW: return "no notify window is set";
    case TOPQ_ERR_WINDOW_SET: return "a notify window is already set";
    case TOPQ_ERR_BAD_HOST: return "the remote host cannot be used";
    case 4: return "socket call interrupted";
    case 9: return "bad socket";
    case 13: return "permission denied";
    case 14: return "bad address";
    case 19: return "no such network interface";
    case 22: return "invalid argument";
    case 24: return "too many open sockets";
    case 35: return "the call would block";
    case 38: return "not a socket";
    case 39: return "no destination address";
    case 40: return "message too long";
    case 41: return "wrong protocol for the socket";
    case 42: return "protocol option not available";
    case 43: return "protocol not supported";
    case 45: return "operation not supported";
    case 47: return "address family not supported";
    case 48: return "address in use";
    case 49: return "address not available";
    case 50: return "network is down";
    case 51: return "network is unreachable";
    case TOPQ_ERR_NO_BUFFERS: return "no buffer space or memory";
    case 57: return "socket not connected";
    case 61: return "connection refused";
    case 64: return "host is down";
    case 65: return "host is unreachable";
    default: return "unknown result";
  }
}

#ifdef __cplusplus
}
#endif

#endif /* TOPQM_TOPQM_H */
