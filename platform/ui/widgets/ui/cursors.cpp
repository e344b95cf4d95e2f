#include "ui/cursors.h"

#include <QApplication>
#include <QCursor>

#include "ui/window.h"

namespace ui {
namespace {

Qt::CursorShape ShapeOf(Cursor c) {
  switch (c) {
    case Cursor::Wait: return Qt::WaitCursor;
    case Cursor::Cross: return Qt::CrossCursor;
    case Cursor::Hand: return Qt::PointingHandCursor;
    case Cursor::No: return Qt::ForbiddenCursor;
    case Cursor::Arrow: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

void SetWindowCursor(Window* w, Cursor c) {
  if (w) w->setCursor(ShapeOf(c));
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
