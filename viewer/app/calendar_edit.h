#pragma once
// The calendar's in-place number edit (year or month): bounded, Enter hands the number to the
// calendar, Esc or losing the focus hides it, Up and Down step it.
#include "ui/text_controls.h"
#include "viewer/core/calendar_rules.h"

namespace viewer::app {

class CCalendarEdit : public ui::EditBox {
 public:
  CCalendarEdit(ui::Window* parent, ui::Window* calendar);
  void Open(const viewer::CalendarEditRules& rules, int value, const ui::Rect& where);
  const viewer::CalendarEditRules& rules() const { return rules_; }
  int value() const;

 protected:
  void OnKeyDown(unsigned vk) override;
  void OnKillFocus() override;

 private:
  void close();

  ui::Window* calendar_;
  viewer::CalendarEditRules rules_;
};

}  // namespace viewer::app
