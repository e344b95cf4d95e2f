#include "ui/window.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include <atomic>
#include <unordered_map>

#include "ui/font.h"
#include "ui/key_filter.h"
#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/timers.h"
#include "ui/window_state.h"

namespace ui {
namespace {

// UI thread only: the handle-to-object map behind FromHandle.
std::unordered_map<HWND, Window*>& windows() {
  static auto* m = new std::unordered_map<HWND, Window*>;
  return *m;
}

WPARAM KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

Point PointOf(LPARAM lp) { return {XFromLParam(lp), YFromLParam(lp)}; }

// UI thread only: the window that holds the mouse capture.
HWND captureHolder = kNoWindow;

}  // namespace

Window::Window(Window* parent, int id) : QWidget(parent), id_(id) {
  hwnd_ = CreateMessageWindow([this](HWND, UINT m, WPARAM w, LPARAM l) { return WindowProc(m, w, l); });
  windows()[hwnd_] = this;
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

Window::~Window() { Destroy(); }

Window* Window::ParentWindow() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* win = dynamic_cast<Window*>(w)) return win;
  return nullptr;
}

Window* Window::FromHandle(HWND hwnd) {
  auto it = windows().find(hwnd);
  return it == windows().end() || !IsWindow(hwnd) ? nullptr : it->second;
}

void Window::Create() {
  if (created_ || destroyed_) return;
  created_ = true;
  Send(WM_CREATE);
}

void Window::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  LoseCapture(kNoWindow);
  (void)DestroyWindow(hwnd_);  // destroyed already: nothing to do
  for (QObject* child : children())
    if (auto* w = dynamic_cast<Window*>(child)) w->Destroy();
  windows().erase(hwnd_);
  hide();
}

LRESULT Window::Send(UINT msg, WPARAM wp, LPARAM lp) const { return SendMessage(hwnd_, msg, wp, lp); }
bool Window::Post(UINT msg, WPARAM wp, LPARAM lp) const { return PostMessage(hwnd_, msg, wp, lp); }

void Window::MoveWindow(int x, int y, int w, int h) { setGeometry(x, y, std::max(0, w), std::max(0, h)); }

Rect Window::WindowRect() const { return Rect::FromQRect(geometry()); }

Rect Window::ScreenRect() const {
  const QPoint tl = mapToGlobal(QPoint(0, 0));
  return Rect::FromXYWH(tl.x(), tl.y(), width(), height());
}

Point Window::ClientToScreen(Point p) const { return FromQPoint(mapToGlobal(ToQPoint(p))); }
Point Window::ScreenToClient(Point p) const { return FromQPoint(mapFromGlobal(ToQPoint(p))); }

void Window::ShowWindow(bool show) { setVisible(show); }
void Window::EnableWindow(bool enable) { setEnabled(enable); }

void Window::SetText(const std::string& text) {
  text_ = text;
  ApplyText(text);
}

void Window::ApplyText(const std::string& text) {
  if (isWindow()) setWindowTitle(QString::fromStdString(text));
}

void Window::Invalidate(bool) { update(); }
void Window::InvalidateRect(const Rect& r, bool) { update(r.ToQRect()); }
void Window::UpdateNow() { repaint(); }
void Window::UpdateNow(const Rect& r) { repaint(r.ToQRect()); }

void Window::SetBackgroundColor(COLORREF colour) {
  hasBackground_ = true;
  background_ = colour;
  update();
}

void Window::ClearBackgroundColor() {
  hasBackground_ = false;
  update();
}

bool Window::SetTimer(std::uint32_t id, std::uint32_t periodMs) { return ui::SetTimer(hwnd_, id, periodMs); }
bool Window::KillTimer(std::uint32_t id) { return ui::KillTimer(hwnd_, id); }

void Window::SetCapture() {
  const HWND previous = captureHolder;
  captureHolder = hwnd_;
  grabMouse();
  if (previous != kNoWindow && previous != hwnd_)
    SendMessage(previous, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd_));
}

void Window::ReleaseCapture() { LoseCapture(kNoWindow); }

void Window::LoseCapture(HWND gainer) {
  if (captureHolder != hwnd_) return;
  captureHolder = kNoWindow;
  if (QWidget::mouseGrabber() == this) releaseMouse();
  Send(WM_CAPTURECHANGED, 0, static_cast<LPARAM>(gainer));
}

bool Window::HasCapture() const { return captureHolder == hwnd_ && hwnd_ != kNoWindow; }

void Window::SetFocus() { setFocus(Qt::OtherFocusReason); }
bool Window::HasFocus() const {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == this || f == focusProxy());
}

Window* Window::GetFocus() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* win = dynamic_cast<Window*>(w)) return win->IsDestroyed() ? nullptr : win;
  return nullptr;
}

void Window::SetFont(const Font& font, bool redraw) {
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(&font), redraw ? 1 : 0);
}

const Font* Window::GetFont() const { return reinterpret_cast<const Font*>(Send(WM_GETFONT)); }

void Window::OnSysCommand(WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_MINIMIZE:
      if (minimizePending_) minimizePending_ = false;  // the window system minimised it already
      else MinimizeWindow(this);
      break;
    case SC_RESTORE: RestoreAndRaise(this); break;
    case SC_CLOSE: Send(WM_CLOSE); break;
    default: break;
  }
}

void Window::OnEraseBackground(Painter& p) {
  if (hasBackground_) p.FillRect(ClientRect(), background_);
}

LRESULT Window::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_ERASEBKGND:
      if (lp) OnEraseBackground(*reinterpret_cast<Painter*>(lp));
      return 1;
    case WM_PAINT:
      if (lp) OnPaint(*reinterpret_cast<Painter*>(lp));
      return 0;
    case WM_SIZE: OnSize(LoWord(static_cast<std::uintptr_t>(lp)), HiWord(static_cast<std::uintptr_t>(lp))); return 0;
    case WM_TIMER: OnTimer(static_cast<std::uint32_t>(wp)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(wp, PointOf(lp)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(wp, PointOf(lp)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(wp, PointOf(lp)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wp, PointOf(lp)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(wp, PointOf(lp)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(wp, PointOf(lp)); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(static_cast<std::int16_t>(HiWord(wp)), LoWord(wp), PointOf(lp)); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_SYSCOMMAND: OnSysCommand(wp); return 0;
    case WM_SETFONT:
      if (wp) {
        font_ = std::make_shared<const Font>(*reinterpret_cast<const Font*>(wp));
        setFont(font_->qfont());
        if (lp) update();
      }
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_.get());
    case WM_KEYDOWN: OnKeyDown(static_cast<unsigned>(wp)); return 0;
    case WM_KEYUP: OnKeyUp(static_cast<unsigned>(wp)); return 0;
    case WM_CHAR: OnChar(static_cast<unsigned>(wp)); return 0;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(static_cast<HWND>(wp)), PointOf(lp)); return 0;
    case WM_ENABLE: OnEnable(wp != 0); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(static_cast<HWND>(lp))); return 0;
    case WM_COMMAND: OnCommand(LoWord(wp), HiWord(wp), static_cast<HWND>(lp)); return 0;
    case WM_NOTIFY: return lp ? OnNotify(static_cast<int>(wp), *reinterpret_cast<const NotifyInfo*>(lp)) : 0;
    default: return OnMessage(msg, wp, lp);
  }
}

bool Window::RouteInput(QEvent* e) {
  defaultAllowed_ = true;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      const QPoint p = me->position().toPoint();
      const LPARAM lp = PointToLParam(p.x(), p.y());
      const WPARAM keys = KeyState(me->buttons(), me->modifiers());
      const bool right = me->button() == Qt::RightButton;
      UINT msg = WM_MOUSEMOVE;
      if (e->type() == QEvent::MouseButtonPress) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      if (e->type() == QEvent::MouseButtonRelease) msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
      if (e->type() == QEvent::MouseButtonDblClick) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
      if (e->type() != QEvent::MouseMove && me->button() != Qt::LeftButton && !right) return true;
      Send(msg, keys, lp);
      break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(e);
      const unsigned vk = VirtualKeyOf(*ke);
      // A held key repeats its key-down (marked) and ends with one key-up.
      if (e->type() == QEvent::KeyRelease && ke->isAutoRepeat()) break;
      if (vk) Send(e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, vk, ke->isAutoRepeat() ? kKeyRepeatBit : 0);
      if (e->type() == QEvent::KeyPress && !ke->text().isEmpty() && ke->text().at(0).unicode() >= 0x20)
        Send(WM_CHAR, ke->text().at(0).unicode(), 0);
      break;
    }
    case QEvent::Leave:
      if (trackLeave_) {
        trackLeave_ = false;
        Send(WM_MOUSELEAVE);
      }
      break;
    default: break;
  }
  return defaultAllowed_;
}

void Window::paintEvent(QPaintEvent*) {
  Painter p(this);
  Send(WM_ERASEBKGND, 0, reinterpret_cast<LPARAM>(&p));
  Send(WM_PAINT, 0, reinterpret_cast<LPARAM>(&p));
}

void Window::resizeEvent(QResizeEvent*) {
  Send(WM_SIZE, 0, MakeLParam(static_cast<std::uint16_t>(width()), static_cast<std::uint16_t>(height())));
}

void Window::mousePressEvent(QMouseEvent* e) {
  RouteInput(e);
  e->accept();
}
void Window::mouseReleaseEvent(QMouseEvent* e) {
  RouteInput(e);
  e->accept();
}
void Window::mouseDoubleClickEvent(QMouseEvent* e) {
  RouteInput(e);
  e->accept();
}
void Window::mouseMoveEvent(QMouseEvent* e) {
  RouteInput(e);
  e->accept();
}
void Window::leaveEvent(QEvent* e) { RouteInput(e); }

void Window::wheelEvent(QWheelEvent* e) {
  const QPoint g = e->globalPosition().toPoint();
  const int delta = e->angleDelta().y();
  Send(WM_MOUSEWHEEL,
       MakeWParam(static_cast<std::uint16_t>(KeyState(e->buttons(), e->modifiers())),
                  static_cast<std::uint16_t>(static_cast<std::int16_t>(delta))),
       PointToLParam(g.x(), g.y()));
  e->accept();
}

void Window::focusInEvent(QFocusEvent* e) {
  Send(WM_SETFOCUS);
  QWidget::focusInEvent(e);
}

void Window::focusOutEvent(QFocusEvent* e) {
  Send(WM_KILLFOCUS);
  QWidget::focusOutEvent(e);
}

// Keys a handler does not take go on to the parent, as unhandled keys do on Qt. Alt+F4 that
// no one took asks the top-level window to close (SC_CLOSE), as the system's key handling does.
void Window::keyPressEvent(QKeyEvent* e) {
  if (!RouteInput(e)) return;
  if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier) && !e->isAutoRepeat()) {
    if (auto* top = dynamic_cast<Window*>(window())) {
      e->accept();
      top->Send(WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    }
  }
  QWidget::keyPressEvent(e);
}
void Window::keyReleaseEvent(QKeyEvent* e) {
  if (!RouteInput(e)) return;
  QWidget::keyReleaseEvent(e);
}

void Window::contextMenuEvent(QContextMenuEvent* e) {
  const QPoint g = e->globalPos();
  Send(WM_CONTEXTMENU, hwnd_, PointToLParam(g.x(), g.y()));
  e->accept();
}

// Only the window system closes a widget here (the close box, its Alt+F4, the application's
// quit): the program itself sends WM_CLOSE.
void Window::closeEvent(QCloseEvent* e) {
  e->ignore();  // the handler decides; the default closes, and the close destroys
  Send(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Window::showEvent(QShowEvent* e) {
  Create();
  QWidget::showEvent(e);
}

void Window::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    if (!isEnabled()) LoseCapture(kNoWindow);
    Send(WM_ENABLE, isEnabled() ? 1 : 0, 0);
  }
  if (e->type() == QEvent::WindowStateChange && e->spontaneous() && isWindow() && isMinimized() &&
      !(static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized)) {
    // Minimised by the window system: the window's SC_MINIMIZE decides; swallowed, it comes back.
    minimizePending_ = true;
    Send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (minimizePending_) {
      minimizePending_ = false;
      showNormal();
    }
  }
  if (e->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow()) {
    // A deactivated top-level window loses the capture of any window inside it.
    if (Window* holder = FromHandle(captureHolder); holder && holder->window() == this) holder->LoseCapture(kNoWindow);
  }
  QWidget::changeEvent(e);
}

void Window::hideEvent(QHideEvent* e) {
  LoseCapture(kNoWindow);
  QWidget::hideEvent(e);
}

namespace {
std::atomic<HWND> mainHandle{kNoWindow};
}  // namespace

void SetMainWindow(Window* w) { mainHandle = w ? w->hwnd() : kNoWindow; }
Window* MainWindow() { return Window::FromHandle(mainHandle.load()); }
HWND MainWindowHandle() { return mainHandle.load(); }

Point CursorPos() { return FromQPoint(QCursor::pos()); }

Window* WindowFromPoint(Point screen) {
  for (QWidget* w = QApplication::widgetAt(ToQPoint(screen)); w; w = w->parentWidget())
    if (auto* win = dynamic_cast<Window*>(w)) return win;
  return nullptr;
}

Window* TopLevelWindowFromPoint(Point screen) {
  return dynamic_cast<Window*>(QApplication::topLevelAt(ToQPoint(screen)));
}

}  // namespace ui
