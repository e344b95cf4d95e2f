#include "ui/cursors.h"

#include <QApplication>
#include <QCursor>

#include "ui/bitmap.h"
#include "ui/window.h"

namespace ui {
namespace {

Qt::CursorShape ShapeOf(Cursor c) {
  switch (c) {
    case Cursor::Wait: return Qt::WaitCursor;
    case Cursor::Cross: return Qt::CrossCursor;
    case Cursor::Hand: return Qt::PointingHandCursor;
    case Cursor::No: return Qt::ForbiddenCursor;
    case Cursor::SizeAll: return Qt::SizeAllCursor;
    case Cursor::UpArrow: return Qt::UpArrowCursor;
    case Cursor::Arrow: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

void SetWindowCursor(Window* w, Cursor c) {
  if (w) w->setCursor(ShapeOf(c));
}

void SetWindowCursor(Window* w, const Bitmap& picture, int hotX, int hotY) {
  if (!w) return;
  if (picture.IsNull()) w->setCursor(Qt::ArrowCursor);
  else w->setCursor(QCursor(QPixmap::fromImage(picture.image()), hotX, hotY));
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
