#include "calendar_rules.h"

namespace viewer {
namespace {
constexpr unsigned kPrior = 0x21, kNext = 0x22, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
}

CalendarRules::CalendarRules() {
  current_.SetToday();
  told_ = current_;
}

bool CalendarRules::Move(int years, int months, std::int64_t days) {
  CCalendarDate moved = current_;
  if (!moved.Add(years, months, days) || moved.year() <= 2) return false;
  current_ = moved;
  return true;
}

bool CalendarRules::Key(unsigned vk, bool control) {
  switch (vk) {
    case kPrior: return control ? Move(-1, 0, 0) : Move(0, -1, 0);
    case kNext: return control ? Move(1, 0, 0) : Move(0, 1, 0);
    case kLeft: return Move(0, 0, -1);
    case kRight: return Move(0, 0, 1);
    case kUp: return Move(0, 0, -7);
    case kDown: return Move(0, 0, 7);
    default: return false;
  }
}

bool CalendarRules::Click(const CalendarLayout& layout, int x, int y) {
  int row = 0, column = 0;
  if (!layout.cellAt(x, y, &row, &column)) return false;
  const std::int64_t target = layout.dayNumberOf(row, column);
  const std::int64_t now = layout.dayNumberOf(selectedRow(), selectedColumn());
  if (target == now) return false;
  return Move(0, 0, target - now);
}

bool CalendarRules::SetDate(int year, int month, int day) {
  CCalendarDate d;
  if (!d.Set(year, month, day) || d.IsSame(current_)) return false;
  current_ = d;
  return true;
}

bool CalendarRules::SetToday() {
  CCalendarDate d;
  d.SetToday();
  return SetDate(d.year(), d.month(), d.day());
}

bool CalendarRules::FromEdit(int number, int kind) {
  if (kind == kEditYear) return SetDate(number, current_.month(), current_.day());
  if (kind == kEditMonth) return SetDate(current_.year(), number, current_.day());
  return false;
}

bool CalendarRules::TakeNotification() {
  if (current_.IsSame(told_)) return false;
  told_ = current_;
  return true;
}

bool CalendarEditRules::Enter(int number, int* shown) const {
  if (minimum >= 0 && number < minimum) {
    *shown = minimum;
    return false;
  }
  if (maximum >= 0 && number > maximum) {
    *shown = maximum;
    return false;
  }
  *shown = number;
  return true;
}

int CalendarEditRules::Up(int number) const {
  if (number == 0) return number;
  return maximum >= 0 && number + 1 > maximum ? maximum : number + 1;
}

int CalendarEditRules::Down(int number) const {
  if (number == 0) return number;
  return minimum >= 0 && number - 1 < minimum ? minimum : number - 1;
}

bool CalendarEditRules::PassesKey(unsigned vk) {
  return vk == 0x08 || vk == 0x23 || vk == 0x24 || vk == 0x25 || vk == 0x27 || vk == 0x2E || (vk >= '0' && vk <= '9');
}

}  // namespace viewer
