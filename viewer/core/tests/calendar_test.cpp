// The calendar's date value against Python's datetime, and the month calendar's rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "viewer/core/calendar_date.h"
#include "viewer/core/calendar_rules.h"

namespace viewer {
namespace {

std::string runPython(const std::string& program) {
  const std::string cmd = "python3 -c '" + program + "'";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

CCalendarDate dateOf(int y, int m, int d) {
  CCalendarDate c;
  EXPECT_EQ(c.Set(y, m, d), 1) << y << "-" << m << "-" << d;
  return c;
}

TEST(CalendarDate, DayNumbersAndWeekdaysEqualPythonsOrdinalsForYearsOneToNineThousandNineHundredNinetyNine) {
  // The edges of every month: first day, last day, and the day after February's 28th.
  const std::string out = runPython(
      "import datetime,calendar\n"
      "for y in range(1,10000):\n"
      " for m in range(1,13):\n"
      "  n=calendar.monthrange(y,m)[1]\n"
      "  for d in (1,n):\n"
      "   t=datetime.date(y,m,d)\n"
      "   print(y,m,d,n,t.toordinal(),t.isoweekday()%7+1)\n");
  std::istringstream in(out);
  int y, m, d, n, weekday;
  long long ordinal;
  int lines = 0;
  while (in >> y >> m >> d >> n >> ordinal >> weekday) {
    ++lines;
    ASSERT_EQ(CCalendarDate::DaysInMonth(y, m), n) << y << "-" << m;
    ASSERT_EQ(CCalendarDate::DayNumber(y, m, d), ordinal) << y << "-" << m << "-" << d;
    ASSERT_EQ(CCalendarDate::Weekday(y, m, d), weekday) << y << "-" << m << "-" << d;
  }
  ASSERT_EQ(lines, 9999 * 12 * 2) << "python3 gave no table";
  EXPECT_EQ(CCalendarDate::DayNumber(2023, 2, 29), -1);
  EXPECT_EQ(CCalendarDate::DayNumber(0, 1, 1), -1);
  EXPECT_EQ(CCalendarDate::DaysInMonth(2024, 13), 0);
}

TEST(CalendarDate, AddingDaysMonthsAndYearsEqualsPython) {
  // A spread of starting dates and moves; Python clamps the day into a shorter month as the
  // calendar does, then adds the days.
  const std::string out = runPython(
      "import datetime,calendar\n"
      "s=12345\n"
      "def r(n):\n"
      " global s\n"
      " s=(s*1103515245+12345)%(1<<31)\n"
      " return s%n\n"
      "for i in range(4000):\n"
      " y=r(9990)+3; m=r(12)+1; d=r(calendar.monthrange(y,m)[1])+1\n"
      " dy=r(40)-20; dm=r(60)-30; dd=r(800000)-400000\n"
      " tm=y*12+(m-1)+dy*12+dm; ny=tm//12; nm=tm%12+1\n"
      " if ny<2 or ny>9999: continue\n"
      " nd=min(d,calendar.monthrange(ny,nm)[1])\n"
      " try: t=datetime.date(ny,nm,nd)+datetime.timedelta(days=dd)\n"
      " except OverflowError: continue\n"
      " if t.year<2: continue\n"
      " print(y,m,d,dy,dm,dd,t.year,t.month,t.day)\n");
  std::istringstream in(out);
  int y, m, d, dy, dm, ry, rm, rd;
  long long dd;
  int lines = 0;
  while (in >> y >> m >> d >> dy >> dm >> dd >> ry >> rm >> rd) {
    ++lines;
    CCalendarDate c = dateOf(y, m, d);
    ASSERT_EQ(c.Add(dy, dm, dd), 1) << y << "-" << m << "-" << d << " + " << dy << "y " << dm << "m " << dd;
    ASSERT_EQ(std::make_tuple(c.year(), c.month(), c.day()), std::make_tuple(ry, rm, rd))
        << y << "-" << m << "-" << d << " + " << dy << "y " << dm << "m " << dd << "d";
    ASSERT_EQ(c.weekday(), CCalendarDate::Weekday(ry, rm, rd));
  }
  ASSERT_GT(lines, 3000) << "python3 gave no table";
}

TEST(CalendarDate, DaysLandInTheirOwnYearAtEveryYearEnd) {
  // Searching the year upward from day / 365 + 1 overshoots late in the calendar: 2024's
  // last days came out in 2025.
  CCalendarDate c = dateOf(2024, 12, 1);
  ASSERT_EQ(c.Add(0, 0, 30), 1);
  EXPECT_EQ(std::make_tuple(c.year(), c.month(), c.day()), std::make_tuple(2024, 12, 31));
  ASSERT_EQ(c.Add(0, 0, 1), 1);
  EXPECT_EQ(std::make_tuple(c.year(), c.month(), c.day()), std::make_tuple(2025, 1, 1));
  ASSERT_EQ(c.Add(0, 0, -1), 1);
  EXPECT_EQ(std::make_tuple(c.year(), c.month(), c.day()), std::make_tuple(2024, 12, 31));
}

TEST(CalendarDate, SetRefusesYearOneAndImpossibleDatesAndAddBelowYearOneFails) {
  CCalendarDate c = dateOf(2023, 5, 17);
  EXPECT_EQ(c.Set(1, 5, 17), 0);
  EXPECT_EQ(c.Set(2023, 2, 29), 0);
  EXPECT_EQ(c.year(), 2023);
  EXPECT_EQ(c.Add(-2023, 0, 0), 0);
  EXPECT_EQ(std::make_tuple(c.year(), c.month(), c.day()), std::make_tuple(2023, 5, 17));
  CCalendarDate unset;
  EXPECT_EQ(unset.Add(0, 0, 1), 0);
}

TEST(CalendarDate, WeekRowsAndMonthNames) {
  // March 2025 starts on a Saturday and has 31 days: six week rows.
  EXPECT_EQ(dateOf(2025, 3, 1).WeeksInMonth(), 6);
  EXPECT_EQ(dateOf(2025, 3, 31).WeekOfMonth(), 6);
  EXPECT_EQ(dateOf(2015, 2, 1).WeeksInMonth(), 4);  // a common February from a Sunday
  EXPECT_STREQ(dateOf(2025, 2, 3).MonthName(), "Feburary");
}

struct KeyCase {
  int y, m, d;
  unsigned key;
  bool control;
  int ry, rm, rd;
};

TEST(CalendarRules, KeysMoveByDayWeekMonthAndYear) {
  const KeyCase cases[] = {
      {2024, 1, 31, 0x22, false, 2024, 2, 29},  // PageDown from 31 January: the month's last day
      {2023, 1, 31, 0x22, false, 2023, 2, 28},
      {2004, 2, 29, 0x21, true, 2003, 2, 28},   // Ctrl+PageUp from 29 February 2004
      {2024, 3, 1, 0x25, false, 2024, 2, 29},   // Left
      {2024, 12, 31, 0x27, false, 2025, 1, 1},  // Right
      {2024, 1, 3, 0x26, false, 2023, 12, 27},  // Up: a week back
      {2024, 12, 28, 0x28, false, 2025, 1, 4},  // Down
      {2024, 5, 5, 0x22, true, 2025, 5, 5},
  };
  for (const KeyCase& k : cases) {
    CalendarRules r;
    ASSERT_TRUE(r.SetDate(k.y, k.m, k.d) || (r.date().year() == k.y && r.date().month() == k.m));
    r.TakeNotification();
    ASSERT_TRUE(r.Key(k.key, k.control));
    EXPECT_EQ(std::make_tuple(r.date().year(), r.date().month(), r.date().day()), std::make_tuple(k.ry, k.rm, k.rd))
        << k.y << "-" << k.m << "-" << k.d << " key " << k.key;
    EXPECT_TRUE(r.TakeNotification());
    EXPECT_FALSE(r.TakeNotification());
  }
}

TEST(CalendarRules, MovesIntoYearTwoAreUndoneAndTheSameDateIsNotToldTwice) {
  CalendarRules r;
  ASSERT_TRUE(r.SetDate(3, 1, 3));
  EXPECT_FALSE(r.Key(0x21, true));  // year 2
  EXPECT_FALSE(r.Key(0x26, false));
  EXPECT_EQ(r.date().year(), 3);
  EXPECT_TRUE(r.TakeNotification());
  EXPECT_FALSE(r.SetDate(3, 1, 3));  // unchanged: nothing to tell
  EXPECT_FALSE(r.TakeNotification());
  EXPECT_FALSE(r.SetToday() && r.SetToday());  // a second "Today" changes nothing
  r.TakeNotification();
  EXPECT_FALSE(r.SetToday());
  EXPECT_FALSE(r.TakeNotification());
}

TEST(CalendarRules, NumbersFromTheEditKeepTheOtherPartsAndRefuseImpossibleDates) {
  CalendarRules r;
  ASSERT_TRUE(r.SetDate(2024, 2, 29));
  EXPECT_FALSE(r.FromEdit(2023, kEditYear));  // 29 February 2023 does not exist
  EXPECT_EQ(r.date().year(), 2024);
  EXPECT_TRUE(r.FromEdit(2028, kEditYear));
  EXPECT_TRUE(r.FromEdit(3, kEditMonth));
  EXPECT_EQ(std::make_tuple(r.date().year(), r.date().month(), r.date().day()), std::make_tuple(2028, 3, 29));

  CalendarEditRules month{1, 12, kEditMonth};
  int shown = 0;
  EXPECT_FALSE(month.Enter(13, &shown));  // shows the maximum and stays open
  EXPECT_EQ(shown, 12);
  EXPECT_FALSE(month.Enter(0, &shown));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(month.Enter(7, &shown));
  EXPECT_EQ(month.Up(12), 12);
  EXPECT_EQ(month.Up(0), 0);
  EXPECT_EQ(month.Down(1), 1);
  EXPECT_EQ(month.Down(5), 4);
  EXPECT_TRUE(CalendarEditRules::PassesKey('7'));
  EXPECT_FALSE(CalendarEditRules::PassesKey('A'));
}

CalendarMetrics metrics() { return {15, 18, 100, 60, 30}; }

TEST(CalendarLayout, GridColumnsRowsAndClicksOnCells) {
  CalendarRules r;
  ASSERT_TRUE(r.SetDate(2025, 3, 12));  // a Wednesday; March 2025 has six rows
  const CalendarLayout l = layoutCalendar(184, 143, kCalendarBorderNone, r.date(), metrics());
  EXPECT_EQ(l.rowCount, 6);
  EXPECT_EQ(l.columns[0], 0);
  EXPECT_EQ(l.columns[7], 184);
  EXPECT_EQ(l.columns[1] - l.columns[0], 27);  // 184 = 7 x 26 + 2: the first two are wider
  EXPECT_EQ(l.columns[3] - l.columns[2], 26);
  EXPECT_EQ(l.rows[0], 15 + 8 + 18);
  EXPECT_EQ(l.rows[6], 143);
  EXPECT_EQ(r.selectedRow(), 2);
  EXPECT_EQ(r.selectedColumn(), 3);
  // The top-left cell is Sunday 23 February; the first Saturday is 1 March.
  EXPECT_EQ(l.dayInShownMonth(0, 0), 0);
  EXPECT_EQ(l.dayInShownMonth(0, 6), 1);
  EXPECT_EQ(l.dayInShownMonth(5, 1), 31);
  EXPECT_EQ(l.dayInShownMonth(5, 2), 0);  // 1 April: never marked, whatever the mask
  const Box first = l.cellBox(0, 0);
  r.TakeNotification();
  EXPECT_FALSE(r.Click(l, first.left, first.top + 2));  // on a grid line
  ASSERT_TRUE(r.Click(l, first.left + 3, first.top + 3));
  EXPECT_EQ(std::make_tuple(r.date().year(), r.date().month(), r.date().day()), std::make_tuple(2025, 2, 23));
  EXPECT_TRUE(r.TakeNotification());
}

TEST(CalendarLayout, HeaderButtonsAndBordersInset) {
  CCalendarDate d = dateOf(2024, 6, 1);
  const CalendarLayout l = layoutCalendar(184, 143, kCalendarBorderEtched, d, metrics());
  EXPECT_EQ(l.inset, 3);
  EXPECT_EQ(l.previous, (Box{4, 4, 24, 3 + 23 - 1}));
  EXPECT_EQ(l.next.left, 25);
  EXPECT_EQ(l.today.right, 184 - 3 - 2);
  EXPECT_EQ(l.headerPartAt(10, 10), CalendarPart::Previous);
  EXPECT_EQ(l.headerPartAt(170, 10), CalendarPart::Today);
  EXPECT_TRUE(isCalendarBorderStyle(9));
  EXPECT_FALSE(isCalendarBorderStyle(7));
  EXPECT_EQ(calendarBorderInset(10), 2);
}

}  // namespace
}  // namespace viewer
