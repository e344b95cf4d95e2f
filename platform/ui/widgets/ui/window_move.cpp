#include "ui/window_move.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include "ui/window.h"

namespace ui {
namespace {

// Follows the pointer from the press until the release, moving the top-level window by the
// pointer's travel.
class Follower final : public QObject {
 public:
  Follower(QWidget* top, QPoint start) : top_(top), start_(start), origin_(top->pos()) {
    qApp->installEventFilter(this);
    top->grabMouse();
  }
  ~Follower() override {
    if (top_) top_->releaseMouse();
  }
  static Follower*& active() {
    static Follower* f = nullptr;
    return f;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove && top_) {
      const QPoint now = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      top_->move(origin_ + (now - start_));
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      active() = nullptr;
      deleteLater();
      return true;
    }
    return false;
  }

 private:
  QPointer<QWidget> top_;
  QPoint start_, origin_;
};

}  // namespace

void BeginCaptionMove(Window* w, Point screen) {
  if (!w) return;
  QWidget* top = w->window();
  // The window system's own move where it offers one (it ends with the button by itself).
  if (QWindow* handle = top->windowHandle();
      handle && QGuiApplication::platformName() == "xcb" && handle->startSystemMove())
    return;
  if (Follower::active()) return;
  Follower::active() = new Follower(top, ToQPoint(screen));
}

bool CaptionMoveActive() { return Follower::active() != nullptr; }

}  // namespace ui
