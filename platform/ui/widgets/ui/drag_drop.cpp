#include "ui/drag_drop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

#include "ui/keys.h"

namespace ui {

// Follows the pointer through an application event filter while a drag runs.
class DragSession final : public QObject {
 public:
  DragSession(const DragData& d, unsigned allowed, std::function<void(unsigned)> done)
      : data_(d), allowed_(allowed), done_(std::move(done)) {}

  unsigned MoveTo(Point screen) {
    Window* target = TargetAt(screen);
    if (target != current_.data()) {
      if (current_) current_->DragLeave();
      current_ = target;
    }
    effect_ = target ? target->DragOver(data_, target->ScreenToClient(screen), allowed_) & allowed_ : DROPEFFECT_NONE;
    return effect_;
  }

  unsigned DropAt(Point screen) {
    const unsigned effect = MoveTo(screen);
    Window* target = current_.data();
    bool accepted = false;
    if (target && effect != DROPEFFECT_NONE) accepted = target->Drop(data_, target->ScreenToClient(screen), effect);
    return accepted ? effect : DROPEFFECT_NONE;
  }

  void Leave() {
    if (current_) current_->DragLeave();
    current_ = nullptr;
  }

  std::function<void(unsigned)> TakeDone() { return std::move(done_); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseMove: MoveTo(FromQPoint(static_cast<QMouseEvent*>(e)->globalPosition().toPoint())); return true;
      case QEvent::MouseButtonRelease:
        DragDropAt(FromQPoint(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()));
        return true;
      case QEvent::KeyPress:
        if (VirtualKeyOf(*static_cast<QKeyEvent*>(e)) == VK_ESCAPE) {
          CancelDrag();
          return true;
        }
        return false;
      default: return false;
    }
  }

 private:
  static Window* TargetAt(Point screen) {
    for (Window* w = WindowFromPoint(screen); w; w = w->ParentWindow())
      if (w->IsDropTarget()) return w;
    return nullptr;
  }

  DragData data_;
  unsigned allowed_;
  unsigned effect_ = DROPEFFECT_NONE;
  std::function<void(unsigned)> done_;
  QPointer<Window> current_;
};

namespace {

std::unique_ptr<DragSession>& session() {
  static auto* s = new std::unique_ptr<DragSession>;
  return *s;
}

void Finish(unsigned effect) {
  std::unique_ptr<DragSession> s = std::move(session());
  if (!s) return;
  if (qApp) qApp->removeEventFilter(s.get());
  if (effect == DROPEFFECT_NONE) s->Leave();
  if (auto done = s->TakeDone()) done(effect);
}

}  // namespace

bool BeginDrag(const DragData& data, unsigned allowed, std::function<void(unsigned)> done) {
  if (session()) return false;
  session() = std::make_unique<DragSession>(data, allowed, std::move(done));
  if (qApp) qApp->installEventFilter(session().get());
  return true;
}

bool IsDragging() { return session() != nullptr; }

unsigned DragMoveTo(Point screen) { return session() ? session()->MoveTo(screen) : DROPEFFECT_NONE; }

unsigned DragDropAt(Point screen) {
  if (!session()) return DROPEFFECT_NONE;
  const unsigned effect = session()->DropAt(screen);
  Finish(effect);
  return effect;
}

void CancelDrag() { Finish(DROPEFFECT_NONE); }

}  // namespace ui
