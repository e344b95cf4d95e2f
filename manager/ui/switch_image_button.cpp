#include "manager/ui/switch_image_button.h"

#include "manager/core/main_window_state.h"

namespace mgr {
namespace {
bool CaptionOn() {
  const MainWindowState* s = GetMainWindowState();
  return s && s->CaptionDisplay();
}
}  // namespace

// The picture shows what the click is about to make of the switch.
void CSwitchImageButton::OnLButtonUp(ui::WPARAM keys, ui::Point p) {
  if (CaptionOn()) ShowNormal();
  else ShowSecond();
  CImageButton::OnLButtonUp(keys, p);
}

void CSwitchImageButton::OnMouseLeave() {
  if (CaptionOn()) ShowSecond();
  else ShowNormal();
  CImageButton::OnMouseLeave();
}

}  // namespace mgr
