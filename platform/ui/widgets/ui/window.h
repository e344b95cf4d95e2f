// The window base: a QWidget with a message handle, whose input reaches virtual
// handlers as numbered messages through the handle's hooks (so a hook or a posted
// WM_LBUTTONUP acts exactly like the real input). Everything runs on the UI thread;
// worker threads only post or send to hwnd().
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/message.h"

namespace ui {

class Font;
class Painter;
struct DragData;

// Drop effects (the Windows values).
constexpr unsigned DROPEFFECT_NONE = 0;
constexpr unsigned DROPEFFECT_COPY = 1;
constexpr unsigned DROPEFFECT_MOVE = 2;
constexpr unsigned DROPEFFECT_LINK = 4;

class Window : public QWidget {
 public:
  explicit Window(Window* parent = nullptr, int id = 0);
  ~Window() override;

  HWND hwnd() const { return hwnd_; }
  int id() const { return id_; }
  void SetId(int id) { id_ = id; }
  Window* ParentWindow() const;
  // The Window behind a handle, or null (dead handle, or not a widget window).
  static Window* FromHandle(HWND hwnd);

  // Delivers WM_CREATE once (also done automatically before the first show).
  void Create();
  // Delivers WM_DESTROY to this window and then its child windows, hides it and frees
  // the handle. The object stays until deleted; deleting also does this.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  [[nodiscard]] bool Post(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;

  // Geometry in the parent's client coordinates (top-level: screen).
  void MoveWindow(int x, int y, int width, int height);
  void MoveWindow(const Rect& r) { MoveWindow(r.left, r.top, r.Width(), r.Height()); }
  Rect WindowRect() const;
  Rect ClientRect() const { return {0, 0, width(), height()}; }
  Rect ScreenRect() const;
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;
  void ShowWindow(bool show);
  void EnableWindow(bool enable);
  void SetText(const std::string& text);
  // Controls read their current text from the control itself.
  virtual std::string Text() const { return text_; }

  // Repaint later (Windows' invalidate) or now (paint outside a paint event).
  void Invalidate(bool erase = true);
  void InvalidateRect(const Rect& r, bool erase = true);
  void UpdateNow();
  // Paints part of the window now (painting outside a paint event).
  void UpdateNow(const Rect& r);
  // Background used by the default WM_ERASEBKGND; none: nothing is erased.
  void SetBackgroundColor(COLORREF colour);
  void ClearBackgroundColor();

  [[nodiscard]] bool SetTimer(std::uint32_t id, std::uint32_t periodMs);
  [[nodiscard]] bool KillTimer(std::uint32_t id);

  // The mouse goes to this window until released. The window losing the capture gets
  // WM_CAPTURECHANGED (lParam: the window gaining it, or 0): on ReleaseCapture, when another
  // window takes it, and when it is hidden, disabled, destroyed or its top-level window is
  // deactivated.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;
  // The keyboard focus (WM_SETFOCUS / WM_KILLFOCUS reach the handlers below).
  void SetFocus();
  bool HasFocus() const;
  // The window that has the keyboard focus (a control's hosted widget counts as the
  // control), or null.
  static Window* GetFocus();
  // WM_SETFONT: the window and its children draw their text in the font (a dialog sets it on
  // a control); GetFont gives it back (the default font until one was set).
  void SetFont(const Font& font, bool redraw = true);
  const Font* GetFont() const;
  // One WM_MOUSELEAVE when the pointer next leaves the window.
  void TrackMouseLeave() { trackLeave_ = true; }
  // Accept in-process drops (OnDragOver/OnDrop).
  void RegisterDropTarget(bool accept = true) { dropTarget_ = accept; }
  bool IsDropTarget() const { return dropTarget_; }

 protected:
  // The procedure: the default maps messages to the handlers below. Overrides handle
  // what they need and call Window::WindowProc for the rest.
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);

  virtual void OnCreate() {}
  virtual void OnDestroy() {}
  virtual void OnClose() { Destroy(); }
  virtual void OnEraseBackground(Painter& p);
  virtual void OnPaint(Painter&) {}
  virtual void OnSize(int, int) {}
  virtual void OnTimer(std::uint32_t) {}
  virtual void OnMouseMove(WPARAM, Point) {}
  virtual void OnLButtonDown(WPARAM, Point) {}
  virtual void OnLButtonUp(WPARAM, Point) {}
  virtual void OnLButtonDblClk(WPARAM, Point) {}
  virtual void OnRButtonDown(WPARAM, Point) {}
  virtual void OnRButtonUp(WPARAM, Point) {}
  virtual void OnMouseLeave() {}
  // Wheel: delta in multiples of 120, positive away from the user; the point in screen coordinates.
  virtual void OnMouseWheel(int, WPARAM, Point) {}
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  // WM_SYSCOMMAND: the default minimises (SC_MINIMIZE), restores and raises (SC_RESTORE) or
  // closes (SC_CLOSE, as the close box). The window system's close box, Alt+F4 and its
  // minimise come here first (SC_CLOSE, SC_MINIMIZE): a window that does not pass them to
  // this default swallows them (a minimise by the window system is then undone), or may
  // forward them to its parent.
  virtual void OnSysCommand(WPARAM command);
  virtual void OnKeyDown(unsigned) {}
  virtual void OnKeyUp(unsigned) {}
  virtual void OnChar(unsigned) {}
  virtual void OnContextMenu(Window*, Point) {}
  virtual void OnEnable(bool) {}
  // WM_CAPTURECHANGED: the window that took the capture, or null.
  virtual void OnCaptureChanged(Window*) {}
  virtual void OnCommand(int, int, HWND) {}
  virtual LRESULT OnNotify(int, const struct NotifyInfo&) { return 0; }
  // Any other message (WM_USER and up, WM_APP and up).
  virtual LRESULT OnMessage(UINT, WPARAM, LPARAM) { return 0; }
  // Drop target side; the point is in client coordinates.
  virtual unsigned OnDragOver(const DragData&, Point, unsigned) { return DROPEFFECT_NONE; }
  virtual void OnDragLeave() {}
  virtual bool OnDrop(const DragData&, Point, unsigned) { return false; }

  // Shows a new text (the default: the caption of a top-level window).
  virtual void ApplyText(const std::string& text);
  // Called from an input handler: the underlying Qt widget does not also handle it.
  void SkipDefault() { defaultAllowed_ = false; }
  // Routes a Qt input event through the message chain; false when a handler asked to
  // skip the default processing.
  bool RouteInput(QEvent* e);
  // Ends this window's capture (if it has it) with WM_CAPTURECHANGED to itself.
  void LoseCapture(HWND gainer);

  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  friend class DragSession;
  unsigned DragOver(const DragData& d, Point client, unsigned allowed) { return OnDragOver(d, client, allowed); }
  void DragLeave() { OnDragLeave(); }
  bool Drop(const DragData& d, Point client, unsigned effect) { return OnDrop(d, client, effect); }

  HWND hwnd_ = kNoWindow;
  int id_ = 0;
  std::string text_;
  bool created_ = false;
  bool destroyed_ = false;
  bool trackLeave_ = false;
  bool dropTarget_ = false;
  bool defaultAllowed_ = true;
  bool hasBackground_ = false;
  COLORREF background_ = 0;
  bool minimizePending_ = false;  // a minimise by the window system waits for its SC_MINIMIZE
  std::shared_ptr<const Font> font_;
};

// Notification block passed by pointer in WM_NOTIFY's lParam (wParam: the id).
struct NotifyInfo {
  HWND from = kNoWindow;
  int id = 0;
  int code = 0;
  int item = -1;              // row or item index, -1 for none
  int subItem = -1;           // column
  std::uintptr_t handle = 0;  // tree item, when the sender is a tree
  Point point;                // client point of a click
};

// The application's main window: the target of the controls' owner notifications and
// of the waits' message pump. MainWindowHandle() may be read from any thread.
void SetMainWindow(Window* w);
Window* MainWindow();
HWND MainWindowHandle();

// Pointer position in screen coordinates.
Point CursorPos();
// The deepest visible Window under a screen point, or null.
Window* WindowFromPoint(Point screen);
// The top-level Window under a screen point, or null.
Window* TopLevelWindowFromPoint(Point screen);

}  // namespace ui
