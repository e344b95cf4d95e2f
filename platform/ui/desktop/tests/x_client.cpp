#include "x_client.h"

#include <X11/Xlib.h>

namespace ui::test {

XClient::XClient() : display_(XOpenDisplay(nullptr)) {}
XClient::~XClient() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

std::uint32_t XClient::Make(const std::string& title, int x, int y, int width, int height, bool map) {
  Display* d = static_cast<Display*>(display_);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, width, height, 0, 0, 0);
  XStoreName(d, w, title.c_str());
  if (map) XMapWindow(d, w);
  XSync(d, False);
  return static_cast<std::uint32_t>(w);
}

XGeometry XClient::Geometry(std::uint32_t window) {
  Display* d = static_cast<Display*>(display_);
  XSync(d, False);
  XWindowAttributes a{};
  XGeometry g;
  if (!XGetWindowAttributes(d, window, &a)) return g;
  g.x = a.x, g.y = a.y, g.width = a.width, g.height = a.height;
  g.viewable = a.map_state == IsViewable;
  return g;
}

void XClient::Destroy(std::uint32_t window) {
  Display* d = static_cast<Display*>(display_);
  XDestroyWindow(d, window);
  XSync(d, False);
}

}  // namespace ui::test
