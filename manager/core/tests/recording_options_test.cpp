// The recording options model under TZ=Europe/Berlin: loading values into the controls' ranges,
// the weekday and date-range commits with their refusals, durations, daylight-saving days; the
// drive-space view and the schedule overview rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "manager/core/drive_space_view.h"
#include "manager/core/recording_options_model.h"
#include "manager/core/schedule_overview.h"

namespace mgr {
namespace {

class BerlinTime : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static std::time_t Local(int y, int mo, int d, int h, int mi, int s = 0) {
    std::int64_t t = 0;
    EXPECT_TRUE(ComposeLocalTime({y, mo, d}, h, mi, s, t));
    return static_cast<std::time_t>(t);
  }
  static std::string Text(std::int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S %Z", &tm);
    return out;
  }
  std::string saved_;
  bool had_ = false;
};

RecordingOptionsInputs Inputs(int ch, bool schedule, bool existing) {
  RecordingOptionsInputs in;
  in.channel = ch;
  in.showSchedule = schedule;
  in.existing = existing;
  in.initialDrive = "D:\\";
  return in;
}

TEST_F(BerlinTime, WeekdaysAreStoredOnTheDayBeforeTheReferenceAcrossDaylightSaving) {
  CCamInfo cam;
  RecordingOptionsForm f = LoadRecordingOptions(cam, Inputs(1, true, false), 0);
  f.mode = 1;
  f.days[0] = {true, 0, 0, 24, 0};                    // Monday all day
  f.days[2] = {true, 22, 1, 23, 1};                   // Wednesday 22:30 - 23:30
  cam.m_nextDay[1][2] = 1;                            // Wednesday runs on into Thursday
  const std::time_t now = Local(2026, 3, 30, 12, 0);  // the day after the spring change
  const OptionsResult r = ApplyRecordingOptions(f, Inputs(1, true, false), now, cam);
  ASSERT_EQ(r.refusal, OptionsRefusal::kNone);
  EXPECT_EQ(cam.m_referenceDate[1].wDay, 30);
  EXPECT_EQ(cam.m_dayMasks[1][0], 0x05);
  EXPECT_EQ(cam.m_dayMasks[1][1], 0x05 | 0x08);  // Thursday added for the carried-over window
  EXPECT_EQ(Text(cam.m_timeStart[1][0]), "2026-03-29 00:00:00 CET");
  EXPECT_EQ(Text(cam.m_timeFinish[1][0]), "2026-03-29 23:59:30 CEST");
  EXPECT_EQ(cam.m_timeFinish[1][0] - cam.m_timeStart[1][0], 24 * 3600 - 30 - 3600);
  EXPECT_EQ(Text(cam.m_timeStart[1][2]), "2026-03-29 22:30:00 CEST");
  EXPECT_EQ(cam.m_timeNext[1][3], cam.m_timeFinish[1][2]);
  EXPECT_EQ(cam.m_timeStart[1][1], 0);
  ASSERT_EQ(r.logLines.size(), 4u);
  EXPECT_EQ(r.logLines[0], "2026-03-29 00:00:00");
  EXPECT_EQ(r.logLines[1], "2026-03-29 23:59:30");
  // On the first of a month the day before is the last of the previous month.
  CCamInfo first;
  const OptionsResult r2 = ApplyRecordingOptions(f, Inputs(0, true, false), Local(2026, 3, 1, 9, 0), first);
  ASSERT_EQ(r2.refusal, OptionsRefusal::kNone);
  EXPECT_EQ(Text(first.m_timeStart[0][0]), "2026-02-28 00:00:00 CET");
}

TEST_F(BerlinTime, RefusalsLeaveNothingHalfWritten) {
  CCamInfo cam;
  cam.m_timeStart[0][0] = 1111;
  cam.m_dayMasks[0][0] = 0x40;
  const CCamInfo before = cam;
  RecordingOptionsForm f = LoadRecordingOptions(cam, Inputs(0, true, true), Local(2026, 5, 4, 10, 0));
  EXPECT_EQ(f.mode, 1);
  struct Case {
    const char* name;
    std::function<void(RecordingOptionsForm&)> edit;
    OptionsRefusal refusal;
    int day;
  } cases[] = {
      {"no weekday",
       [](RecordingOptionsForm& g) {
         g.mode = 1;
         for (auto& d : g.days) d.checked = false;
       },
       OptionsRefusal::kNoWeekday, -1},
      {"same start and finish on Friday",
       [](RecordingOptionsForm& g) {
         g.mode = 1;
         g.days[0] = {true, 8, 0, 9, 0};
         g.days[4] = {true, 10, 1, 10, 1};
       },
       OptionsRefusal::kWeekdayOverlap, 4},
      {"finish before start",
       [](RecordingOptionsForm& g) {
         g.mode = 1;
         g.days[6] = {true, 12, 0, 11, 1};
       },
       OptionsRefusal::kWeekdayOverlap, 6},
      {"range the wrong way",
       [](RecordingOptionsForm& g) {
         g.mode = 0;
         g.startDate = {2026, 5, 5};
         g.finishDate = {2026, 5, 4};
         g.startHour = g.finishHour = 10;
       },
       OptionsRefusal::kInvalidRange, -1},
      {"range of no length",
       [](RecordingOptionsForm& g) {
         g.mode = 0;
         g.startDate = g.finishDate = {2026, 5, 5};
         g.startHour = g.finishHour = 10;
         g.startMinute = g.finishMinute = 0;
       },
       OptionsRefusal::kInvalidRange, -1},
      {"range past 2038-01-19",
       [](RecordingOptionsForm& g) {
         g.mode = 0;
         g.startDate = {2038, 1, 18};
         g.finishDate = {2038, 1, 20};
       },
       OptionsRefusal::kInvalidRange, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingOptionsForm g = f;
    c.edit(g);
    CCamInfo copy = cam;
    const OptionsResult r = ApplyRecordingOptions(g, Inputs(0, true, true), Local(2026, 5, 4, 10, 0), copy);
    EXPECT_EQ(r.refusal, c.refusal);
    EXPECT_EQ(r.day, c.day);
    // The dialog commits only a copy that passed: the stored record is untouched.
    EXPECT_EQ(cam.m_timeStart[0][0], before.m_timeStart[0][0]);
    EXPECT_EQ(cam.m_dayMasks[0][0], before.m_dayMasks[0][0]);
  }
}

TEST_F(BerlinTime, DateRangeStoresSlotZeroAndLeavesTheWeekdays) {
  CCamInfo cam;
  cam.m_dayMasks[2][0] = cam.m_dayMasks[2][1] = 0x7F;
  RecordingOptionsForm f = LoadRecordingOptions(cam, Inputs(2, true, false), Local(2026, 10, 20, 8, 0));
  f.mode = 0;
  f.startDate = {2026, 10, 24};
  f.startHour = 23;
  f.startMinute = 0;
  f.finishDate = {2026, 10, 25};  // the autumn change lies between
  f.finishHour = 4;
  f.finishMinute = 0;
  const OptionsResult r = ApplyRecordingOptions(f, Inputs(2, true, false), Local(2026, 10, 20, 8, 0), cam);
  ASSERT_EQ(r.refusal, OptionsRefusal::kNone);
  EXPECT_EQ(cam.m_timeFinish[2][0] - cam.m_timeStart[2][0], 6 * 3600);
  EXPECT_EQ(cam.m_referenceDate[2].wDay, 24);
  EXPECT_EQ(cam.m_referenceDate[2].wHour, 23);
  EXPECT_EQ(cam.m_dayMasks[2][0], 0);  // the schedule timer reads slot 0 only without a mask
  EXPECT_EQ(cam.m_dayMasks[2][1], 0);
  // Loaded again it shows the same range.
  const RecordingOptionsForm back = LoadRecordingOptions(cam, Inputs(2, true, true), Local(2026, 10, 20, 8, 0));
  EXPECT_EQ(back.mode, 0);
  EXPECT_EQ(back.startDate, (CalendarDate{2026, 10, 24}));
  EXPECT_EQ(back.startHour, 23);
  EXPECT_EQ(back.finishDate, (CalendarDate{2026, 10, 25}));
  EXPECT_EQ(back.finishHour, 4);
}

TEST_F(BerlinTime, OptionsAreStoredOnlyWhenEditableAndSecondsFitTheirByte) {
  CCamInfo cam;
  RecordingOptionsForm f = LoadRecordingOptions(cam, Inputs(3, false, false), 0);
  EXPECT_EQ(f.fps, 30);
  EXPECT_EQ(f.dioSeconds, 1);
  f.drive = "E:\\";
  f.dio = true;
  f.dioSeconds = 300;  // typed: the edit takes digits only
  f.motion = true;
  f.motionSeconds = 0;
  f.fps = 99;
  ASSERT_EQ(ApplyRecordingOptions(f, Inputs(3, false, false), 0, cam).refusal, OptionsRefusal::kNone);
  EXPECT_STREQ(cam.m_saveDrive[3], "E:\\");
  EXPECT_EQ(cam.m_inputEvent[3], 1);
  EXPECT_EQ(cam.m_inputPostRec[3], 50);  // not 300 & 0xFF = 44
  EXPECT_EQ(cam.m_motionPostRec[3], 1);
  EXPECT_EQ(cam.m_saveFps[3], 30);
  // With the stored settings shown, nothing of the options is written.
  f.dio = false;
  f.drive = "F:\\";
  ApplyRecordingOptions(f, Inputs(3, false, true), 0, cam);
  EXPECT_STREQ(cam.m_saveDrive[3], "E:\\");
  EXPECT_EQ(cam.m_inputEvent[3], 1);
}

TEST_F(BerlinTime, LoadedValuesAreBroughtIntoTheirControls) {
  CCamInfo cam;
  cam.m_saveFps[0] = 0;
  cam.m_inputPostRec[0] = 200;
  cam.m_motionPostRec[0] = 0;
  cam.m_inputEvent[0] = 1;
  const std::time_t now = Local(2027, 1, 4, 15, 42);
  RecordingOptionsForm f = LoadRecordingOptions(cam, Inputs(0, true, true), now);
  EXPECT_EQ(f.fps, 1);
  EXPECT_EQ(f.dioSeconds, 50);
  EXPECT_EQ(f.motionSeconds, 1);
  EXPECT_TRUE(f.dio);
  // An unset reference date and finish show today at the current time.
  EXPECT_EQ(f.mode, 0);
  EXPECT_EQ(f.startDate, (CalendarDate{2027, 1, 4}));
  EXPECT_EQ(f.finishDate, (CalendarDate{2027, 1, 4}));
  EXPECT_EQ(f.startHour, 15);
  EXPECT_EQ(f.startMinute, 42);
  // A weekday whose finish is 23:59 shows hour 24; a half hour shows as half 1.
  cam.m_dayMasks[0][0] = 0x02;
  cam.m_timeStart[0][1] = static_cast<std::int32_t>(Local(2027, 1, 3, 6, 30));
  cam.m_timeFinish[0][1] = static_cast<std::int32_t>(Local(2027, 1, 3, 23, 59, 30));
  f = LoadRecordingOptions(cam, Inputs(0, true, true), now);
  EXPECT_EQ(f.mode, 1);
  EXPECT_EQ(f.days[1], (WeekdayWindow{true, 6, 1, 24, 0}));
  EXPECT_FALSE(f.days[0].checked);
  // A new recording starts from defaults, whatever is stored.
  f = LoadRecordingOptions(cam, Inputs(0, true, false), now);
  EXPECT_EQ(f.mode, 0);
  EXPECT_FALSE(f.dio);
}

TEST_F(BerlinTime, DurationsOfAWeekday) {
  const std::time_t now = Local(2026, 6, 10, 12, 0);
  EXPECT_EQ(DurationText(WeekdayHours({true, 0, 0, 24, 0}, now), "Hours Recording"), "24.0 Hours Recording");
  EXPECT_DOUBLE_EQ(WeekdayHours({true, 8, 1, 10, 0}, now), 1.5);
  EXPECT_DOUBLE_EQ(WeekdayHours({true, 10, 0, 9, 0}, now), -1.0);
  EXPECT_EQ(DurationText(0, "Hours Recording"), "0.0 Hours Recording");
  // On the spring change the day is an hour shorter.
  EXPECT_DOUBLE_EQ(WeekdayHours({true, 0, 0, 12, 0}, Local(2026, 3, 29, 12, 0)), 11.0);
}

TEST(DriveSpaceView, SpansAndTitles) {
  struct Case {
    std::uint64_t freeMb, totalMb;
    bool slices;
    int freeSpan, usedSpan;
    const char* title;
  } cases[] = {
      {10240, 20480, true, 180, 180, "10.00 GB Available"}, {20480, 20480, true, 360, 0, "20.00 GB Available"},
      {0, 20480, true, 0, 360, "0.000 MB Available"},       {10239, 40960, true, 89, 271, "10239.000 MB Available"},
      {500, 0, false, 0, 0, "500.000 MB Available"},        {9000, 4000, true, 360, 0, "9000.000 MB Available"},
  };
  for (const Case& c : cases) {
    const DriveSpaceView v = MakeDriveSpaceView(c.freeMb, c.totalMb);
    EXPECT_EQ(v.slices, c.slices) << c.freeMb;
    EXPECT_EQ(v.freeSpan, c.freeSpan) << c.freeMb;
    EXPECT_EQ(v.usedSpan, c.usedSpan) << c.freeMb;
    EXPECT_EQ(v.title, c.title);
  }
}

TEST_F(BerlinTime, OverviewRowsForBothHosts) {
  ScheduledChannel c;
  c.server = "Yard";
  c.channel = 1;
  c.displayed = true;
  c.recorded = true;
  c.weekdayMask = 0x41;  // Monday and Sunday
  c.start[0] = Local(2026, 6, 7, 8, 0);
  c.finish[0] = Local(2026, 6, 7, 10, 30);
  c.start[6] = Local(2026, 6, 7, 22, 0);
  c.finish[6] = Local(2026, 6, 7, 2, 0);  // past midnight, as the library stores it
  OverviewStyle manager;
  manager.weekdayUnit = "Hours Recording";
  std::vector<OverviewRow> rows = BuildOverviewRows(c, manager, 0x01);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].image, 4);  // today, displayed and recorded
  EXPECT_EQ(rows[1].image, 8);  // another day
  EXPECT_EQ(rows[0].channel, "CH #2");
  EXPECT_EQ(rows[0].day, "MON");
  EXPECT_EQ(rows[1].day, "SUN");
  EXPECT_EQ(rows[0].start, "08:00:00");
  EXPECT_EQ(rows[0].period, "2.5 Hours Recording");
  EXPECT_EQ(rows[1].period, "-20.0 Hours Recording");
  OverviewStyle library;
  library.otherDaysImage = false;
  library.wrapPeriod = true;
  rows = BuildOverviewRows(c, library, 0x01);
  EXPECT_EQ(rows[1].image, 4);
  EXPECT_EQ(rows[1].period, "4.0Hrs");
  library.weekdayUnit = "H";
  library.unitSeparator = "";
  EXPECT_EQ(BuildOverviewRows(c, library, 0)[0].period, "2.5H");

  c.weekdayMask = 0;
  c.recorded = false;
  c.start[0] = Local(2026, 6, 7, 15, 5);
  c.finish[0] = c.start[0];
  rows = BuildOverviewRows(c, manager, 0x01);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].image, 8);
  EXPECT_EQ(rows[0].day, "");
  EXPECT_EQ(rows[0].start, "2026/06/07-15:05:00");  // the hour of the day, not 03
  EXPECT_EQ(rows[0].period, "24Hrs");
  c.finish[0] = c.start[0] + 5400;
  EXPECT_EQ(BuildOverviewRows(c, manager, 0x01)[0].period, "1.5Hrs");
  EXPECT_EQ(TodayImage(false, true), 3);
  EXPECT_EQ(TodayImage(false, false), 7);
  EXPECT_EQ(OtherDaysImage(false, true), 7);

  CCamInfo cam;
  cam.SetAlias("Gate");
  cam.m_reserved[0] = 1;
  cam.m_reserved[2] = 1;
  cam.m_reserved[3] = 2;
  cam.m_saveFlag[2] = 1;
  cam.m_dayMasks[2][0] = 0x10;
  const std::vector<ScheduledChannel> chans = ScheduledChannelsOf(cam);
  ASSERT_EQ(chans.size(), 2u);
  EXPECT_EQ(chans[1].channel, 2);
  EXPECT_TRUE(chans[1].recorded);
  EXPECT_EQ(chans[1].weekdayMask, 0x10);
  EXPECT_EQ(chans[1].server, "Gate");
}

}  // namespace
}  // namespace mgr
