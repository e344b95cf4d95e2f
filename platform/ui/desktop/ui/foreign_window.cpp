#include "ui/foreign_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace ui {
namespace {

// One connection per call; X errors (a window that went away meanwhile) make the call fail
// instead of ending the program.
class XSession {
 public:
  XSession() {
    display_ = XOpenDisplay(nullptr);
    if (display_) previous_ = XSetErrorHandler(&XSession::Ignore);
  }
  ~XSession() {
    if (!display_) return;
    XSync(display_, False);
    XSetErrorHandler(previous_);
    XCloseDisplay(display_);
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;
  Display* get() const { return display_; }
  bool Sync() {
    failed() = false;
    XSync(display_, False);
    return !failed();
  }

 private:
  static bool& failed() {
    static bool f = false;
    return f;
  }
  static int Ignore(Display*, XErrorEvent*) {
    failed() = true;
    return 0;
  }
  Display* display_ = nullptr;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

std::vector<unsigned char> Property(Display* d, Window w, Atom name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned char> out;
  if (XGetWindowProperty(d, w, name, 0, 1 << 16, False, type, &actual, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (actual != None) out.assign(data, data + count * (format == 32 ? sizeof(long) : format / 8));
    XFree(data);
  }
  return out;
}

std::string TitleOf(Display* d, Window w) {
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const std::vector<unsigned char> name = Property(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8);
  if (!name.empty()) return std::string(name.begin(), name.end());
  char* plain = nullptr;
  std::string out;
  if (XFetchName(d, w, &plain) && plain) {
    out = plain;
    XFree(plain);
  }
  return out;
}

// The managed windows when a window manager lists them, else the root's children and their
// children (the frames a reparenting manager puts round them).
std::vector<Window> Candidates(Display* d) {
  const Window root = DefaultRootWindow(d);
  std::vector<Window> out;
  const std::vector<unsigned char> list = Property(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW);
  for (std::size_t i = 0; i + sizeof(long) <= list.size(); i += sizeof(long))
    out.push_back(static_cast<Window>(*reinterpret_cast<const unsigned long*>(list.data() + i)));
  if (!out.empty()) return out;
  Window rootReturn = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, root, &rootReturn, &parent, &children, &n)) return out;
  for (unsigned int i = 0; i < n; ++i) {
    out.push_back(children[i]);
    Window r2 = 0, p2 = 0, *inner = nullptr;
    unsigned int m = 0;
    if (XQueryTree(d, children[i], &r2, &p2, &inner, &m)) {
      for (unsigned int j = 0; j < m; ++j) out.push_back(inner[j]);
      if (inner) XFree(inner);
    }
  }
  if (children) XFree(children);
  return out;
}

}  // namespace

ForeignWindow FindForeignWindow(const std::string& title) {
  XSession x;
  Display* d = x.get();
  if (!d || title.empty()) return 0;
  for (Window w : Candidates(d)) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.c_class == InputOnly) continue;
    if (TitleOf(d, w) == title) return static_cast<ForeignWindow>(w);
  }
  return 0;
}

bool RaiseForeignWindow(ForeignWindow id) {
  XSession x;
  Display* d = x.get();
  if (!d || id == 0) return false;
  const Window w = id;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return false;
  XMapRaised(d, w);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // from a pager-like tool: the user asked for it
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  return x.Sync();
}

bool CentreForeignWindow(ForeignWindow id, int x0, int y0, int width, int height) {
  XSession x;
  Display* d = x.get();
  if (!d || id == 0) return false;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, id, &a)) return false;
  XMoveWindow(d, id, x0 + (width - a.width) / 2, y0 + (height - a.height) / 2);
  return x.Sync();
}

}  // namespace ui
