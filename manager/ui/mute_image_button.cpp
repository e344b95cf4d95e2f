#include "manager/ui/mute_image_button.h"

#include "manager/core/main_window_state.h"

namespace mgr {
namespace {
const MainWindowState* AudioState() {
  const MainWindowState* s = GetMainWindowState();
  return s && s->AudioOutputPresent() ? s : nullptr;
}
}  // namespace

bool CMuteImageButton::LoadBitmaps(int normal, int pressed, int second, int initialState) {
  const bool ok = CImageButton::LoadBitmaps(normal, pressed, second);
  if (initialState == 1) ShowSecond();
  return ok;
}

void CMuteImageButton::SetBitmaps(ui::Bitmap normal, ui::Bitmap pressed, ui::Bitmap second, int initialState) {
  CImageButton::SetBitmaps(std::move(normal), std::move(pressed), std::move(second));
  if (initialState == 1) ShowSecond();
}

void CMuteImageButton::OnLButtonDown(ui::WPARAM keys, ui::Point p) {
  if (AudioState()) CImageButton::OnLButtonDown(keys, p);
}

// The main window flips "mute" when it hears the click; the picture shows the result.
void CMuteImageButton::OnLButtonUp(ui::WPARAM, ui::Point) {
  const MainWindowState* s = AudioState();
  if (!s) return;
  NotifyClicked();
  if (s->Mute()) ShowNormal();
  else ShowSecond();
}

void CMuteImageButton::OnMouseLeave() {
  const MainWindowState* s = AudioState();
  if (s && !s->Mute()) ShowSecond();
  else ShowNormal();
  CImageButton::OnMouseLeave();
}

}  // namespace mgr
