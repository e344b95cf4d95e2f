#include "ui/control.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include "ui/messaging.h"

namespace ui {

Control::Control(Window* parent, int id, QWidget* inner) : Window(parent, id), inner_(inner) {
  inner_->setParent(this);
  inner_->setGeometry(0, 0, width(), height());
  WatchInput(inner_);
  setFocusProxy(inner_);
}

void Control::WatchInput(QWidget* w) {
  w->installEventFilter(this);
  w->setMouseTracking(true);
}

void Control::NotifyCommand(int code) {
  if (Window* p = ParentWindow())
    SendMessage(p->hwnd(), WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id()), static_cast<std::uint16_t>(code)),
                static_cast<LPARAM>(hwnd()));
}

LRESULT Control::NotifyParent(NotifyInfo info) {
  info.from = hwnd();
  info.id = id();
  if (LRESULT result = 0; OnReflectedNotify(info, result)) return result;
  Window* p = ParentWindow();
  return p ? SendMessage(p->hwnd(), WM_NOTIFY, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(&info)) : 0;
}

bool Control::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Leave: return !RouteInput(e);
    // The hosted widget holds the focus for the control.
    case QEvent::FocusIn: Send(WM_SETFOCUS); return false;
    case QEvent::FocusOut: Send(WM_KILLFOCUS); return false;
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      const QPoint g = we->globalPosition().toPoint();
      Send(WM_MOUSEWHEEL, MakeWParam(0, static_cast<std::uint16_t>(static_cast<std::int16_t>(we->angleDelta().y()))),
           PointToLParam(g.x(), g.y()));
      return false;
    }
    default: return false;
  }
}

void Control::resizeEvent(QResizeEvent* e) {
  inner_->setGeometry(0, 0, width(), height());
  Window::resizeEvent(e);
}

}  // namespace ui
