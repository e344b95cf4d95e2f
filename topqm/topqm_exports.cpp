// The exports of libTOPQM.so over one process-wide notify window.
#include <cerrno>
#include <memory>
#include <vector>

#include "topqm/discovery_module.h"
#include "topqm/ipv6_interfaces.h"
#include "topqm/socket_errors.h"
#include "topqm/topqm.h"
#include "topqm/topqm_codes.h"
#include "topqm/ui_notify_host.h"
#include "ui/messaging.h"
#include "ui/socket_notify.h"
#include "ui/window_hooks.h"
#include "win/export_guard.h"

namespace topqm {
namespace {

// Everything that belongs to the notify window. The window's hook holds a reference, so a
// release from inside a WM_TOPQ_NOTIFY handler cannot free the module under its own call.
struct NotifyWindow {
  explicit NotifyWindow(ui::HWND h, std::vector<unsigned> interfaces)
      : hwnd(h), host(h), module(host, std::move(interfaces)) {}
  ui::HWND hwnd;
  ui::HookId hook = 0;
  UiNotifyHost host;
  DiscoveryModule module;
};

std::shared_ptr<NotifyWindow> g_window;
std::vector<unsigned> g_interfaces;  // listed once, like the module's table

void release() {
  const auto w = std::move(g_window);
  w->module.closeSockets();
  w->host.killSearchTimer();
  (void)ui::UnhookWindow(w->hwnd, w->hook);  // a window destroyed already took its hook with it
}

ui::LRESULT onMessage(const std::shared_ptr<NotifyWindow>& w, ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp,
                      const ui::NextHandler& next) {
  if (msg == WM_TOPQ_SOCKET) {
    if (ui::LoWord(static_cast<std::uintptr_t>(lp)) & ui::FD_READ) w->module.onSocketReadable(static_cast<int>(wp));
    return 0;
  }
  if (msg == ui::WM_TIMER && wp == TOPQ_SEARCH_TIMER) w->module.onSearchTimer();
  const ui::LRESULT result = next(msg, wp, lp);
  // A window that goes away without a release takes the module's sockets with it.
  if (msg == ui::WM_DESTROY && g_window == w) release();
  return result;
}

// No exception leaves an export: memory running out is the socket error "no buffer space",
// anything else an invalid argument.
template <class Body>
int guarded(const char* name, Body&& body) noexcept {
  return win::guardExport(name, socketResult(EINVAL), int(TOPQ_ERR_NO_BUFFERS), body);
}

}  // namespace
}  // namespace topqm

using namespace topqm;

extern "C" int topqSetNotifyWindow(TopqWindow hwnd) noexcept {
  return guarded("topqSetNotifyWindow", [hwnd] {
    if (g_window) return int(TOPQ_ERR_WINDOW_SET);
    if (!ui::IsWindow(hwnd) || ui::IsWindowClosing(hwnd)) return int(TOPQ_ERR_NO_WINDOW);
    if (g_interfaces.empty()) g_interfaces = listIpv6Interfaces();
    auto w = std::make_shared<NotifyWindow>(hwnd, g_interfaces);
    w->hook =
        ui::HookWindow(hwnd, [held = w](ui::HWND, ui::UINT m, ui::WPARAM wp, ui::LPARAM lp,
                                        const ui::NextHandler& next) { return onMessage(held, m, wp, lp, next); });
    if (w->hook == 0) return int(TOPQ_ERR_NO_WINDOW);
    g_window = std::move(w);
    return int(TOPQ_OK);
  });
}

extern "C" int topqReleaseNotifyWindow(void) noexcept {
  return guarded("topqReleaseNotifyWindow", [] {
    if (!g_window) return int(TOPQ_ERR_NO_WINDOW_SET);
    release();
    return int(TOPQ_OK);
  });
}

extern "C" int topqSearch(int parameter) noexcept {
  return guarded("topqSearch", [parameter] {
    if (!g_window) return int(TOPQ_ERR_NO_WINDOW);
    return g_window->module.search(parameter);
  });
}

extern "C" int topqRemoteScan(const char* host, int port) noexcept {
  return guarded("topqRemoteScan", [host, port] {
    if (!g_window) return int(TOPQ_ERR_NO_WINDOW);
    return g_window->module.remoteScan(host, port);
  });
}

// Unloading the library ends the notify window's use of it; threads of the host ending
// do not.
__attribute__((destructor)) static void onUnload() {
  if (!g_window) return;
  if (ui::IsWindow(g_window->hwnd) && ui::IsOwnerThread(g_window->hwnd)) release();
  else g_window->module.closeSockets();
}
