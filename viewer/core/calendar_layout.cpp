#include "calendar_layout.h"

namespace viewer {

bool isCalendarBorderStyle(int style) {
  return style == kCalendarBorderNone || style == kCalendarBorderRaised || style == kCalendarBorderEtched ||
         style == kCalendarBorderBump || style == kCalendarBorderSunken;
}

int calendarBorderInset(int style) {
  switch (style) {
    case kCalendarBorderRaised:
    case kCalendarBorderEtched: return 3;
    case kCalendarBorderBump:
    case kCalendarBorderSunken: return 2;
    default: return 0;
  }
}

CalendarPart CalendarLayout::headerPartAt(int x, int y) const {
  if (previous.contains(x, y)) return CalendarPart::Previous;
  if (next.contains(x, y)) return CalendarPart::Next;
  if (today.contains(x, y)) return CalendarPart::Today;
  if (year.contains(x, y)) return CalendarPart::Year;
  if (monthName.contains(x, y)) return CalendarPart::MonthName;
  return CalendarPart::None;
}

bool CalendarLayout::cellAt(int x, int y, int* row, int* column) const {
  for (int c = 0; c < 7; ++c) {
    if (!(x > columns[c] && x < columns[c + 1])) continue;
    for (int r = 0; r < rowCount; ++r) {
      if (y > rows[r] && y < rows[r + 1]) {
        *row = r, *column = c;
        return true;
      }
    }
  }
  return false;
}

Box CalendarLayout::cellBox(int row, int column) const {
  return {columns[column], rows[row], columns[column + 1], rows[row + 1]};
}

namespace {
// Splits length into n parts, the first (length mod n) one larger; edges from start.
template <std::size_t N>
void split(int start, int length, int n, std::array<int, N>& edges) {
  const int each = n > 0 ? length / n : 0, wider = n > 0 ? length % n : 0;
  int at = start;
  for (int i = 0; i < n; ++i) {
    edges[i] = at;
    at += each + (i < wider ? 1 : 0);
  }
  edges[n] = at;
}
}  // namespace

CalendarLayout layoutCalendar(int width, int height, int borderStyle, const CCalendarDate& shown,
                              const CalendarMetrics& metrics) {
  CalendarLayout l;
  l.client = {0, 0, width, height};
  l.inset = calendarBorderInset(borderStyle);
  Box inner{l.inset, l.inset, width - l.inset, height - l.inset};
  const int titleHeight = metrics.titleTextHeight + 8;
  l.title = {inner.left, inner.top, inner.right, inner.top + titleHeight};
  l.previous = {l.title.left + 1, l.title.top + 1, l.title.left + 21, l.title.bottom - 1};
  l.next = {l.previous.right + 1, l.title.top + 1, l.previous.right + 21, l.title.bottom - 1};
  l.today = {l.title.right - 35, l.title.top + 1, l.title.right - 2, l.title.bottom - 1};
  // The title is centred: the month name is its first part, the year follows a blank.
  const int textLeft = l.title.left + (l.title.width() - metrics.titleTextWidth) / 2;
  const int textTop = l.title.top + (titleHeight - metrics.titleTextHeight) / 2;
  const int textBottom = textTop + metrics.titleTextHeight;
  l.monthName = Box{textLeft, textTop, textLeft + metrics.monthNameWidth, textBottom}.inflated(2, 2);
  const int yearLeft = textLeft + metrics.monthNameWidth - 3;
  l.year = Box{yearLeft, textTop, yearLeft + metrics.yearBoxWidth, textBottom}.inflated(2, 2);
  l.dayNames = {inner.left, l.title.bottom, inner.right, l.title.bottom + metrics.captionHeight};
  l.rowCount = shown.WeeksInMonth();
  split(inner.left, inner.width(), 7, l.columns);
  split(l.dayNames.bottom, inner.bottom - l.dayNames.bottom, l.rowCount, l.rows);
  const int firstWeekday = CCalendarDate::Weekday(shown.year(), shown.month(), 1);
  l.firstOfMonthDay = CCalendarDate::DayNumber(shown.year(), shown.month(), 1);
  l.monthLength = CCalendarDate::DaysInMonth(shown.year(), shown.month());
  l.firstCellDay = l.firstOfMonthDay - (firstWeekday - 1);
  return l;
}

}  // namespace viewer
