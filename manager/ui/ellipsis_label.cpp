#include "manager/ui/ellipsis_label.h"

#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/system_look.h"

namespace mgr {

CEllipsisLabel::CEllipsisLabel(ui::Window* parent, int id, unsigned format, bool pathEllipsis)
    : ui::Window(parent, id), format_(format), pathEllipsis_(pathEllipsis) {}

unsigned CEllipsisLabel::Format() const {
  return format_ | (pathEllipsis_ ? ui::DT_PATH_ELLIPSIS : ui::DT_END_ELLIPSIS);
}

void CEllipsisLabel::OnEraseBackground(ui::Painter& p) { p.FillRect(ClientRect(), ui::GetSysColor(ui::COLOR_BTNFACE)); }

void CEllipsisLabel::OnPaint(ui::Painter& p) {
  // The dialog font of the fixed look is the font every parent dialog has.
  p.SetFont(ui::MenuFont());
  p.SetTextColor(ui::GetSysColor(ui::COLOR_BTNTEXT));
  p.SetTransparent(true);
  p.DrawText(Text(), ClientRect(), Format());
}

void CEllipsisLabel::ApplyText(const std::string&) { Invalidate(true); }

void SetTextAndRepaint(ui::Window* window, const std::string& text) {
  if (!window) return;
  window->SetText(text);
  window->Invalidate(true);
}

int PumpMessages() { return ui::PumpMessages(ui::MainWindowHandle()); }

}  // namespace mgr
