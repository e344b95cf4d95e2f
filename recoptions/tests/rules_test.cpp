// The library's language table, build numbers, weekday windows past midnight and their
// overlaps, date ranges, and the corrections of typed values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "recoptions/build_number.h"
#include "recoptions/dll_language_table.h"
#include "recoptions/dll_schedule.h"

namespace recopt {
namespace {

TEST(BuildNumbers, TheLibrarysOwnAndOthers) {
  const std::uint64_t v = BuildNumber(kDllBuildTime, kDllBuildDate, kDllBuildBase);
  EXPECT_EQ(v >> 32, 232908u);
  EXPECT_EQ(v & 0xFFFFFFFFu, 1810670u);
  // Seconds do not count; a later minute counts one.
  EXPECT_EQ(BuildNumber("15:58:59", "Jan  7 2005", 232908), v);
  EXPECT_EQ(BuildNumber("15:59:00", "Jan  7 2005", 232908), v + 1);
  // Before 2003 the year wraps in 32 bits as the original arithmetic does.
  const std::uint64_t old = BuildNumber("00:00:00", "Dec 31 2002", 0);
  EXPECT_EQ(old >> 32, 0u);
  EXPECT_EQ(BuildNumber("", "", 0) & 0xFFFFFFFFu, static_cast<std::uint32_t>((8386605u << 20) - 200000u));
  EXPECT_EQ(BuildNumber("10:00:00", "Foo  7 2005", 0), BuildNumber("10:00:00", "0 7 2005", 0));  // no month name
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char t[] = "/tmp/zptdll_lang_XXXXXX";
    dir_ = mkdtemp(t);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
  std::string dir_;
};

TEST_F(LanguageTest, TextsOnlyWhileSwitchedOnAndInRange) {
  Write("QMXLanguage.ini", "[Language]\n501=Bestaetigen\n502=\n530=Std.\n531=%s endet %s beginnt\n500=X\n537=Y\n" +
                               std::string("521=") + std::string(200, 'z') + "\n");
  DllLanguageTable t;
  t.Load(dir_);
  EXPECT_FALSE(t.Enabled());
  EXPECT_EQ(t.Text(501, "OK"), "OK");
  Write("QMXManager.ini", "[EnableMultiLang]\nMultiLang=1\n");
  t.Load(dir_);
  EXPECT_TRUE(t.Enabled());
  EXPECT_EQ(t.Text(501, "OK"), "Bestaetigen");
  EXPECT_EQ(t.Text(502, "Cancel"), "Cancel");  // empty: the built-in text
  EXPECT_EQ(t.Text(500, "x"), "x");
  EXPECT_EQ(t.Text(537, "y"), "y");
  EXPECT_EQ(t.Text(531, "%s. Finish time and %s. Start time overlapped."), "%s endet %s beginnt");
  EXPECT_EQ(t.Text(521, "d").size(), 129u);  // at most 129 characters
  Write("QMXLanguage.ini", "[Language]\n531=%s endet %d %n\n");
  t.Load(dir_);
  EXPECT_EQ(t.Text(531, "%s. Finish time and %s. Start time overlapped."),
            "%s. Finish time and %s. Start time overlapped.");
}

TEST(Weekdays, PastMidnightDurationsAndOverlap) {
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const std::time_t now = 1780000000;
  EXPECT_DOUBLE_EQ(WeekdayHours({true, 22, 0, 2, 0}, now), 4.0);
  EXPECT_TRUE(RunsPastMidnight({true, 22, 0, 2, 0}));
  EXPECT_DOUBLE_EQ(WeekdayHours({true, 9, 0, 9, 0}, now), 24.0);  // equal: a whole day
  EXPECT_DOUBLE_EQ(WeekdayHours({true, 9, 0, 17, 1}, now), 8.5);
  EXPECT_FALSE(RunsPastMidnight({true, 9, 0, 17, 1}));

  SaveScheduleRecord r;
  r.pastMidnight = {1, 1, 1, 1, 1, 1, 1};  // stale flags from before
  r.carriedOver[3] = {9, 9};
  DllScheduleForm f;
  f.mode = 1;
  f.days[6] = {true, 22, 0, 2, 0};  // Sunday into Monday
  f.days[0] = {true, 3, 0, 5, 0};
  ScheduleResult res = ApplySchedule(f, r);
  ASSERT_EQ(res.refusal, ScheduleRefusal::kNone);
  EXPECT_EQ(r.pastMidnight, (std::array<std::uint8_t, 7>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(r.carriedOver[0], (TimeSlot{2, 0}));
  EXPECT_EQ(r.carriedOver[3], TimeSlot{});
  EXPECT_EQ(r.weekdayMask, 0x41);
  EXPECT_EQ(r.weekdayMode, 1);
  EXPECT_EQ(r.start[6], (TimeSlot{22, 0}));
  // Monday ticked with a start at 01:00 overlaps Sunday's window.
  f.days[0] = {true, 1, 0, 5, 0};
  res = ApplySchedule(f, r);
  EXPECT_EQ(res.refusal, ScheduleRefusal::kOverlap);
  EXPECT_EQ(res.day, 6);
  EXPECT_EQ(res.next, 0);
  f = {};
  f.mode = 1;
  EXPECT_EQ(ApplySchedule(f, r).refusal, ScheduleRefusal::kNoWeekday);
}

TEST(DateRanges, AFinishLessThanASecondAfterTheStartIsRefused) {
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  SaveScheduleRecord r;
  DllScheduleForm f;
  f.mode = 0;
  f.startDate = f.finishDate = {2026, 10, 24};
  f.startHour = f.finishHour = 10;
  EXPECT_EQ(ApplySchedule(f, r).refusal, ScheduleRefusal::kInvalidRange);
  f.finishDate = {2038, 1, 20};
  EXPECT_EQ(ApplySchedule(f, r).refusal, ScheduleRefusal::kInvalidRange);  // past the 32-bit range
  f.finishDate = {2026, 10, 25};
  f.finishMinute = 5;
  ASSERT_EQ(ApplySchedule(f, r).refusal, ScheduleRefusal::kNone);
  EXPECT_EQ(r.start[0], (TimeSlot{10, 0, 2026, 10, 24}));
  EXPECT_EQ(r.finish[0], (TimeSlot{10, 5, 2026, 10, 25}));
  EXPECT_EQ(r.weekdayMode, 0);
  // Loaded back, the pane shows the same range.
  const DllScheduleForm back = LoadSchedule(r, 1780000000);
  EXPECT_EQ(back.startDate.day, 24);
  EXPECT_EQ(back.finishDate.day, 25);
  EXPECT_EQ(back.finishMinute, 5);
}

TEST(TypedValues, Corrections) {
  struct Case {
    bool fps;
    const char* typed;
    const char* text;  // nullptr: no correction
  } cases[] = {
      {true, "45", "30"},  {true, "30", nullptr},  {true, "0", "1"},  {true, "", "1"},       {true, "1", nullptr},
      {false, "21", "20"}, {false, "20", nullptr}, {false, "0", "1"}, {false, "7", nullptr},
  };
  for (const Case& c : cases) {
    const auto r = c.fps ? CheckFps(c.typed) : CheckSeconds(c.typed);
    if (!c.text) {
      EXPECT_FALSE(r) << c.typed;
      continue;
    }
    ASSERT_TRUE(r) << c.typed;
    EXPECT_EQ(r->text, c.text);
  }
  EXPECT_EQ(CheckFps("45")->message, "FPS value must be LESS than 30");
  EXPECT_EQ(CheckFps("0")->message, "FPS value must be MORE than zero");
  EXPECT_EQ(CheckSeconds("99")->message, "Seconds value must be LESS than 20");
  EXPECT_EQ(CheckSeconds("0")->message, "Second value must be MORE than 1");
}

}  // namespace
}  // namespace recopt
