#include "ui/drag_picture.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ui {
namespace {

class PictureWindow final : public QWidget {
 public:
  explicit PictureWindow(QPixmap pixmap)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
        pixmap_(std::move(pixmap)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(pixmap_.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
  }

 private:
  QPixmap pixmap_;
};

}  // namespace

DragPicture::DragPicture() = default;
DragPicture::~DragPicture() = default;

bool DragPicture::Begin(const Bitmap& picture, Point hotSpot, Point screen, COLORREF transparent) {
  End();
  if (picture.IsNull()) return false;
  window_ = std::make_unique<PictureWindow>(QPixmap::fromImage(picture.WithTransparentColour(transparent).image()));
  hotSpot_ = hotSpot;
  Move(screen);
  window_->show();
  return true;
}

void DragPicture::Move(Point screen) {
  if (window_) window_->move(screen.x - hotSpot_.x, screen.y - hotSpot_.y);
}

void DragPicture::End() { window_.reset(); }

bool DragPicture::Active() const { return window_ != nullptr; }

Rect DragPicture::ScreenRect() const {
  if (!window_) return {};
  const QRect g = window_->geometry();
  return Rect::FromXYWH(g.x(), g.y(), g.width(), g.height());
}

}  // namespace ui
