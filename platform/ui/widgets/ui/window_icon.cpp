#include "ui/window_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QVariant>

#include "ui/window.h"

namespace ui {
namespace {

const char* PropertyOf(int kind) { return kind == ICON_BIG ? "zptBigIcon" : "zptSmallIcon"; }

// The picture the window system gets: the big one when there is one, else the small one.
void Apply(QWidget* top) {
  QIcon icon;
  for (int kind : {ICON_BIG, ICON_SMALL}) {
    const QVariant v = top->property(PropertyOf(kind));
    if (v.canConvert<QImage>() && !v.value<QImage>().isNull()) icon.addPixmap(QPixmap::fromImage(v.value<QImage>()));
  }
  top->setWindowIcon(icon);
}

}  // namespace

Bitmap SetWindowIcon(Window* w, const Bitmap& icon, int kind) {
  if (!w) return {};
  QWidget* top = w->window();
  Bitmap previous = GetWindowIcon(w, kind);
  top->setProperty(PropertyOf(kind), QVariant::fromValue(icon.image()));
  Apply(top);
  return previous;
}

Bitmap GetWindowIcon(const Window* w, int kind) {
  if (!w) return {};
  const QVariant v = w->window()->property(PropertyOf(kind));
  return v.canConvert<QImage>() ? Bitmap(v.value<QImage>()) : Bitmap();
}

}  // namespace ui
