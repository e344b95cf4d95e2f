#include "calendar_edit.h"

#include <cstdlib>

#include "ui/keys.h"
#include "ui/messaging.h"
#include "viewer_messages.h"

namespace viewer::app {

CCalendarEdit::CCalendarEdit(ui::Window* parent, ui::Window* calendar)
    : ui::EditBox(parent, 1, "", ui::ES_RIGHT | ui::ES_NUMBER), calendar_(calendar) {
  MoveWindow(0, 0, 100, 20);
  ShowWindow(false);
}

int CCalendarEdit::value() const { return std::atoi(Text().c_str()); }

void CCalendarEdit::Open(const viewer::CalendarEditRules& rules, int value, const ui::Rect& where) {
  rules_ = rules;
  SetText(std::to_string(value));
  MoveWindow(where);
  ShowWindow(true);
  raise();
  SetFocus();
  SetSel(0, -1);
}

void CCalendarEdit::close() {
  if (calendar_) calendar_->SetFocus();
  ShowWindow(false);
}

void CCalendarEdit::OnKeyDown(unsigned vk) {
  if (viewer::CalendarEditRules::PassesKey(vk)) return;  // edited as usual
  SkipDefault();
  const int number = value();
  if (vk == ui::VK_RETURN) {
    int shown = number;
    if (!rules_.Enter(number, &shown)) {
      SetText(std::to_string(shown));  // shows the bound it broke and stays open
      SetSel(0, -1);
      return;
    }
    if (calendar_) ui::SendMessage(calendar_->hwnd(), WM_CALENDAR_NUMBER, ui::WPARAM(number), ui::LPARAM(rules_.kind));
    close();
  } else if (vk == ui::VK_ESCAPE) {
    close();
  } else if (vk == ui::VK_UP) {
    SetText(std::to_string(rules_.Up(number)));
  } else if (vk == ui::VK_DOWN) {
    SetText(std::to_string(rules_.Down(number)));
  }
}

void CCalendarEdit::OnKillFocus() {
  ui::EditBox::OnKillFocus();
  ShowWindow(false);
}

}  // namespace viewer::app
