#pragma once
// The month calendar's decisions without its window: the current date and the last date the
// parent was told of, the marked days of the shown month, the moves by key, wheel and click,
// and the in-place number edit's bounds. Each accepted move means: update the selection, tell
// the parent (TakeNotification) and repaint.
#include <cstdint>

#include "calendar_date.h"
#include "calendar_layout.h"

namespace viewer {

// The selection-change code of the standard month calendar, which this one reports with.
inline constexpr int kCalendarSelChange = -749;
// From the edit to the calendar: wParam the typed number, lParam the kind.
inline constexpr unsigned kWmCalendarNumber = 0x0400 + 101;
inline constexpr int kEditYear = 1;
inline constexpr int kEditMonth = 2;

class CalendarRules {
 public:
  CalendarRules();  // today, already told

  const CCalendarDate& date() const { return current_; }
  // Moves by years, months and days; a result of year 2 or less is undone (false).
  bool Move(int years, int months, std::int64_t days);
  // PageUp/PageDown (with Ctrl: a year), Left/Right (a day), Up/Down (a week); false for other
  // keys and for a refused move.
  bool Key(unsigned virtualKey, bool control);
  // Wheel: towards the user (delta 0 or less) as PageDown, away as PageUp.
  bool Wheel(int delta) { return Key(delta <= 0 ? 0x22 : 0x21, false); }
  // A press inside a cell moves the date by that cell's distance from the selected one.
  bool Click(const CalendarLayout& layout, int x, int y);
  // The date from the window's SetDate; true when it changed.
  bool SetDate(int year, int month, int day);
  bool SetToday();
  // A number from the edit: the year (kind 1) or the month (kind 2); an impossible date
  // (29 February of a common year) leaves the date as it was.
  bool FromEdit(int number, int kind);

  // True once after every change: the parent is to be told (the last told date is then the
  // current one).
  bool TakeNotification();

  void SetMarkedDays(std::uint32_t mask) { marked_ = mask; }
  std::uint32_t markedDays() const { return marked_; }
  // Whether day d of the shown month is marked; days of other months never are.
  bool IsMarked(int day) const { return day >= 1 && day <= 31 && (marked_ >> (day - 1)) & 1u; }

  // The selected cell: row (0..) and column (0 Sunday .. 6 Saturday).
  int selectedRow() const { return current_.WeekOfMonth() - 1; }
  int selectedColumn() const { return current_.weekday() - 1; }

 private:
  CCalendarDate current_, told_;
  std::uint32_t marked_ = 0;
};

// The in-place number edit: bounds (-1 for none) and what Enter, Up and Down do.
struct CalendarEditRules {
  int minimum = -1, maximum = -1;
  int kind = 0;

  // Enter: when the number lies inside the bounds it goes to the calendar (true); otherwise
  // *shown becomes the bound it broke and the edit stays open (false).
  bool Enter(int number, int* shown) const;
  int Up(int number) const;    // a non-zero number + 1, capped at the maximum
  int Down(int number) const;  // a non-zero number - 1, floored at the minimum
  // Keys that reach the edit as usual (Backspace, End, Home, Left, Right, Delete, digits);
  // every other key but Enter, Esc, Up and Down is swallowed.
  static bool PassesKey(unsigned virtualKey);
};

}  // namespace viewer
