#pragma once
// Where the month calendar draws and hits: title bar with its three header buttons and the
// month-name and year click areas, the day-name row and the grid of week rows.
#include <array>

#include "box.h"
#include "calendar_date.h"

namespace viewer {

// Border styles the calendar accepts (the edge kinds of DrawEdge).
inline constexpr int kCalendarBorderNone = 0;
inline constexpr int kCalendarBorderRaised = 5;
inline constexpr int kCalendarBorderEtched = 6;
inline constexpr int kCalendarBorderBump = 9;
inline constexpr int kCalendarBorderSunken = 10;
bool isCalendarBorderStyle(int style);
int calendarBorderInset(int style);

// Text measures the window takes from its fonts.
struct CalendarMetrics {
  int titleTextHeight = 0;  // of "December 2002" in the title font
  int captionHeight = 0;    // the system caption height: the day-name row
  int titleTextWidth = 0;   // of the title "%s %4d" for the shown month
  int monthNameWidth = 0;   // of the month name alone in the title font
  int yearBoxWidth = 0;     // of " 0000" in the title font
};

enum class CalendarPart { None, Previous, Next, Today, MonthName, Year, Cell };

struct CalendarLayout {
  Box client;
  int inset = 0;
  Box title, previous, next, today, monthName, year, dayNames;
  std::array<int, 8> columns{};  // column edges, left to right
  std::array<int, 7> rows{};     // row edges, top to bottom (rowCount + 1 used)
  int rowCount = 0;
  std::int64_t firstCellDay = 0;  // day number of the top-left cell (the Sunday on or before the 1st)

  // The header part under a point (None outside them).
  CalendarPart headerPartAt(int x, int y) const;
  // The cell strictly inside a column and a row; false on a grid line or outside.
  bool cellAt(int x, int y, int* row, int* column) const;
  Box cellBox(int row, int column) const;  // between its grid lines
  std::int64_t dayNumberOf(int row, int column) const { return firstCellDay + row * 7 + column; }
  // The day of the shown month in a cell, 0 for a day of the month before or after.
  int dayInShownMonth(int row, int column) const {
    const std::int64_t d = dayNumberOf(row, column) - firstOfMonthDay + 1;
    return d >= 1 && d <= monthLength ? int(d) : 0;
  }
  std::int64_t firstOfMonthDay = 0;
  int monthLength = 0;
};

CalendarLayout layoutCalendar(int width, int height, int borderStyle, const CCalendarDate& shown,
                              const CalendarMetrics& metrics);

}  // namespace viewer
