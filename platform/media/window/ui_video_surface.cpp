#include "media/window/ui_video_surface.h"

#include <QRegion>

#include <cstring>

#include "ui/messaging.h"
#include "ui/painter.h"

namespace media {

namespace {
constexpr ui::UINT kRepaint = ui::WM_APP + 0x3E1;  // a new picture is waiting
}

class UiVideoWindow : public ui::Window {
 public:
  UiVideoWindow(ui::Window* parent, std::shared_ptr<UiVideoSurface::Shared> shared)
      : ui::Window(parent), shared_(std::move(shared)) {
    SetBackgroundColor(0);                  // black where no picture is
    setAttribute(Qt::WA_OpaquePaintEvent);  // nothing beneath needs painting first
  }

 protected:
  ui::LRESULT WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override {
    bool input = (msg >= 0x0200 && msg <= 0x020E) || (msg >= 0x0100 && msg <= 0x0109);
    if (input) {
      VideoSurface::InputHandler h;
      {
        std::lock_guard lock(shared_->mutex);
        h = shared_->input;
      }
      if (h) h(msg, std::uintptr_t(wp), std::intptr_t(lp));
    }
    return ui::Window::WindowProc(msg, wp, lp);
  }
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM, ui::LPARAM) override {
    if (msg == kRepaint) update(unclipped());
    return 0;
  }
  // The picture's own paint covers the window; the background only stands in before it.
  void OnEraseBackground(ui::Painter& p) override {
    bool picture;
    {
      std::lock_guard lock(shared_->mutex);
      picture = !shared_->picture.isNull();
    }
    if (!picture) ui::Window::OnEraseBackground(p);
  }
  void OnPaint(ui::Painter& p) override {
    std::lock_guard lock(shared_->mutex);
    if (shared_->picture.isNull()) return;
    // Black where the picture does not reach; the painter clips what lies outside the window.
    const QRegion uncovered = QRegion(rect()).subtracted(QRegion(shared_->dest));
    for (const QRect& r : uncovered) p.qt().fillRect(r, Qt::black);
    if (shared_->dest.size() == shared_->picture.size()) p.qt().drawImage(shared_->dest.topLeft(), shared_->picture);
    else p.qt().drawImage(shared_->dest, shared_->picture);
  }

 private:
  // The window less what visible siblings above it cover (a caption bar over the picture).
  QRegion unclipped() const {
    QRegion region(rect());
    const QWidget* parent = parentWidget();
    if (!parent || isWindow()) return region;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<UiVideoWindow*>(this)) + 1; i > 0 && i < siblings.size(); ++i) {
      const auto* w = qobject_cast<const QWidget*>(siblings[i]);
      if (w && !w->isWindow() && w->isVisible()) region -= w->geometry().translated(-pos());
    }
    return region;
  }

  std::shared_ptr<UiVideoSurface::Shared> shared_;
};

UiVideoSurface::UiVideoSurface() = default;

UiVideoSurface::~UiVideoSurface() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->input = nullptr;
  }
  // The window belongs to its thread (and may already be gone with its owner).
  if (window_) window_->deleteLater();
}

UiVideoWindow* UiVideoSurface::ensureWindow() {
  if (window_) return window_;
  ui::Window* parent = owner_ ? ui::Window::FromHandle(ui::HWND(owner_)) : nullptr;
  auto* w = new UiVideoWindow(parent, shared_);
  window_ = w;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->hwnd = w->hwnd();
  }
  w->MoveWindow(left_, top_, width_ > 0 ? width_ : 1, height_ > 0 ? height_ : 1);
  w->ShowWindow(visible_);
  return w;
}

void UiVideoSurface::setOwner(OAHWND owner) {
  if (owner == owner_ && window_) return;
  owner_ = owner;
  if (window_) {
    window_->deleteLater();
    window_ = nullptr;
  }
  {
    std::lock_guard lock(shared_->mutex);
    shared_->hwnd = ui::kNoWindow;
  }
  ensureWindow();
}

void UiVideoSurface::setStyle(long) {}  // always a child that clips its siblings

void UiVideoSurface::setVisible(bool visible) {
  visible_ = visible;
  if (visible || window_) ensureWindow()->ShowWindow(visible);
}

void UiVideoSurface::setGeometry(int left, int top, int width, int height) {
  left_ = left, top_ = top, width_ = width, height_ = height;
  if (window_) window_->MoveWindow(left, top, width > 0 ? width : 1, height > 0 ? height : 1);
}

bool UiVideoSurface::setFullScreen(bool on) {
  UiVideoWindow* w = ensureWindow();
  if (on) {
    w->setParent(nullptr);
    w->showFullScreen();
  } else {
    ui::Window* parent = owner_ ? ui::Window::FromHandle(ui::HWND(owner_)) : nullptr;
    w->showNormal();
    w->setParent(parent);
    w->MoveWindow(left_, top_, width_ > 0 ? width_ : 1, height_ > 0 ? height_ : 1);
    w->ShowWindow(visible_);
  }
  return true;
}

void UiVideoSurface::raise(bool focus) {
  if (!window_) return;
  window_->raise();
  if (focus) window_->setFocus();
}

void UiVideoSurface::present(const std::uint8_t* bgrx, int width, int height, int stride, const PictureRect& dest) {
  if (!bgrx || width <= 0 || height <= 0) return;
  ui::HWND target = ui::kNoWindow;
  {
    std::lock_guard lock(shared_->mutex);
    QImage& img = shared_->picture;
    if (img.width() != width || img.height() != height) img = QImage(width, height, QImage::Format_RGB32);
    // The unused byte becomes 0xFF: Qt takes it for alpha whenever it scales the picture.
    for (int row = 0; row < height; ++row) {
      auto* out = reinterpret_cast<std::uint32_t*>(img.scanLine(row));
      std::memcpy(out, bgrx + std::ptrdiff_t(row) * stride, std::size_t(width) * 4);
      for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
    }
    shared_->dest = QRect(dest.left, dest.top, dest.width, dest.height);
    target = shared_->hwnd;
  }
  if (target != ui::kNoWindow) (void)ui::PostMessage(target, kRepaint, 0, 0);  // a window that is gone repaints nothing
}

void UiVideoSurface::presentWritten(int width, int height, const PictureRect& dest, PictureWriter& writer) {
  if (width <= 0 || height <= 0) return;
  ui::HWND target = ui::kNoWindow;
  {
    std::lock_guard writing(writing_);
    if (written_.width() != width || written_.height() != height)
      written_ = QImage(width, height, QImage::Format_RGB32);
    if (written_.isNull() || !writer.write(written_.bits(), int(written_.bytesPerLine()))) return;
    std::lock_guard lock(shared_->mutex);
    shared_->picture.swap(written_);
    shared_->dest = QRect(dest.left, dest.top, dest.width, dest.height);
    target = shared_->hwnd;
  }
  if (target != ui::kNoWindow) (void)ui::PostMessage(target, kRepaint, 0, 0);  // a window that is gone repaints nothing
}

void UiVideoSurface::setInputHandler(InputHandler handler) {
  std::lock_guard lock(shared_->mutex);
  shared_->input = std::move(handler);
}

ui::Window* UiVideoSurface::window() const { return window_.data(); }

}  // namespace media
