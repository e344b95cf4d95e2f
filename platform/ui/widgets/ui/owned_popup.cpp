#include "ui/owned_popup.h"

namespace ui {

namespace {
constexpr Qt::WindowFlags kPopupFlags = Qt::Tool | Qt::FramelessWindowHint;
}  // namespace

void MakeOwnedPopup(Window* w, Window* owner) {
  if (!w) return;
  const bool hadCapture = w->HasCapture();
  if (hadCapture) w->ReleaseCapture();
  w->setParent(owner, kPopupFlags);
  w->hide();
}

bool IsOwnedPopup(const Window* w) { return w && w->isWindow() && (w->windowFlags() & kPopupFlags) == kPopupFlags; }

}  // namespace ui
