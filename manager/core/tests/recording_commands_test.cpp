// Recording commands, the roll and schedule timers and the restore of a start, on real files
// with fake cells and the test's clock.
#include <cstdlib>
#include <ctime>

#include "main_window_fixture.h"
#include "manager/core/save_folder.h"
#include "manager/core/schedule_time.h"

namespace mgr::test {
namespace {

using RecordingCommands = MainWindowTest;

TEST_F(RecordingCommands, RollsAtTheFirstTickAtOrAfterItsPeriod) {
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& cell = Show(cam, 0, 0);
  window_.now = LocalTime(2012, 4, 12, 10, 0, 0);
  ASSERT_TRUE(control_.StartRecording(cell));
  const std::string base = cam.m_currentFile[0];
  window_.now = LocalTime(2012, 4, 12, 10, 4, 59);
  control_.RollTimer();
  EXPECT_EQ(cell.files_.size(), 1u);
  window_.now = LocalTime(2012, 4, 12, 10, 5, 0);
  control_.RollTimer();
  ASSERT_EQ(cell.files_.size(), 2u);
  EXPECT_TRUE(Exists(base + "-20120412_100500.avi"));
  EXPECT_TRUE(Exists(base + "-20120412_100500.idx"));
  // The 20-minute period of index 3.
  options_.rollIndex = 3;
  window_.now = LocalTime(2012, 4, 12, 10, 24, 59);
  control_.RollTimer();
  EXPECT_EQ(cell.files_.size(), 2u);
  window_.now = LocalTime(2012, 4, 12, 10, 25, 0);
  control_.RollTimer();
  EXPECT_EQ(cell.files_.size(), 3u);
}

TEST_F(RecordingCommands, RollReadsTheTakeStartWhereTheNameStoredIt) {
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& cell = Show(cam, 1, 2);
  // A weekly reservation: the take start has its own field, the Monday start is the
  // schedule's time, days ago.
  cam.m_reserved[1] = 1;
  cam.m_dayMasks[1][0] = cam.m_dayMasks[1][1] = 0x1F;
  cam.m_timeStart[1][0] = static_cast<std::int32_t>(LocalTime(2012, 4, 9, 8, 0, 0));
  window_.now = LocalTime(2012, 4, 12, 10, 0, 0);
  ASSERT_TRUE(control_.StartRecording(cell));
  EXPECT_EQ(cam.m_takeStart[1], window_.now);
  window_.now += 60;
  control_.RollTimer();
  EXPECT_EQ(cell.files_.size(), 1u);  // a minute old: no roll
  window_.now += 240;
  control_.RollTimer();
  EXPECT_EQ(cell.files_.size(), 2u);
}

TEST_F(RecordingCommands, QuickTakeRunsItsPeriodAndKeepsItsFileStopRecBeforeLeavesNone) {
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& cell = Show(cam, 0, 0);
  ASSERT_TRUE(control_.QuickTake(cell));
  EXPECT_TRUE(cell.sudden_);
  EXPECT_EQ(window_.Image(cam, 0), 4);
  const std::string base = cam.m_currentFile[0];
  window_.now += 329;
  control_.RollTimer();
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  window_.now += 1;
  control_.RollTimer();
  EXPECT_EQ(cell.state_, kCellPreview);
  EXPECT_FALSE(cell.sudden_);
  EXPECT_TRUE(Exists(base + "-20120412_100530.avi"));

  window_.now += 100;
  ASSERT_TRUE(control_.QuickTake(cell));
  const std::string second = cam.m_currentFile[0];
  window_.now += 30;
  control_.StopRecording(cell);
  EXPECT_FALSE(Exists(second + ".tmp"));
  EXPECT_EQ(CountFiles(DriveX(), ".avi"), 1);
}

TEST_F(RecordingCommands, QuickTakeOnARunningTakeLeavesItsNameStartAndDrive) {
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& cell = Show(cam, 0, 0);
  ASSERT_TRUE(control_.StartRecording(cell));
  const std::string base = cam.m_currentFile[0];
  const std::int32_t start = cam.m_timeStart[0][0];
  options_.driveName = "Y:\\";
  window_.now += 90;
  EXPECT_FALSE(control_.QuickTake(cell));
  EXPECT_EQ(base, cam.m_currentFile[0]);
  EXPECT_EQ(start, cam.m_timeStart[0][0]);
  EXPECT_STREQ(cam.m_saveDrive[0], "X:\\");
  // Reserved channels do not take quick takes either.
  FakeLiveCell& other = Show(cam, 1, 1);
  cam.m_reserved[1] = 1;
  EXPECT_FALSE(control_.QuickTake(other));
  EXPECT_EQ(other.files_.size(), 0u);
  // A short disk refuses with the drive's name.
  options_.diskShort = true;
  cam.m_reserved[1] = 0;
  EXPECT_FALSE(control_.QuickTake(other));
  ASSERT_EQ(window_.boxes.size(), 1u);
  EXPECT_EQ(window_.boxes[0], "Y:\\ Recording failure, Insufficient disk space");
}

// Schedules on the visible table, ticked as timer 4 would, by the local calendar.
class Schedule : public MainWindowTest {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz, hadTz_ = true;
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  void Zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Reserves channel 0 of a camera on view 0: the window of weekday `day` (0 Monday) from
  // h0:m0 to h1:m1, ending on the next day when nextDay.
  FakeLiveCell& Reserve(int day, int h0, int m0, int h1, int m1, bool nextDay) {
    CCamInfo& cam = Camera("10.0.0.2");
    FakeLiveCell& cell = Show(cam, 0, 0);
    cam.m_reserved[0] = 1;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << day);
    cam.m_dayMasks[0][0] = bit;
    cam.m_dayMasks[0][1] = nextDay ? static_cast<std::uint8_t>(bit | (1u << ((day + 1) % 7))) : bit;
    cam.m_nextDay[0][day] = nextDay ? 1 : 0;
    // Times as the dialog stores them: any date, at their hour and minute.
    cam.m_timeStart[0][day] = static_cast<std::int32_t>(LocalTime(2011, 1, 3, h0, m0, 0));
    cam.m_timeFinish[0][day] = static_cast<std::int32_t>(LocalTime(2011, 1, 3, h1, m1, 0));
    EXPECT_EQ(book_.Add(0, kVisibleTable), ReservationBook::Result::Done);
    return cell;
  }
  void At(int y, int mo, int d, int h, int mi, int s) {
    window_.now = LocalTime(y, mo, d, h, mi, s);
    control_.ScheduleTimer();
  }
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(Schedule, MondayTwentyTwoToSixRunsOverMidnightAndEndsAtTheFirstTickAfterSix) {
  Zone("Asia/Seoul");
  FakeLiveCell& cell = Reserve(0, 22, 0, 6, 0, true);  // 16 April 2012 is a Monday
  At(2012, 4, 16, 21, 59, 50);
  EXPECT_EQ(cell.state_, kCellPreview);
  At(2012, 4, 16, 22, 0, 10);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  At(2012, 4, 17, 0, 0, 5);
  At(2012, 4, 17, 5, 59, 59);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  At(2012, 4, 17, 6, 0, 12);
  EXPECT_EQ(cell.state_, kCellPreview);
  const auto takes = FinalTakes(DriveX());
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0], "10.0.0.2-1852-1-20120416_220010-20120417_060012.avi");
}

TEST_F(Schedule, SundayIsBit64) {
  Zone("Asia/Seoul");
  EXPECT_EQ(WeekdayBit(LocalTime(2012, 4, 15, 12, 0, 0)), 0x40);
  EXPECT_EQ(WeekdayBit(LocalTime(2012, 4, 16, 0, 0, 1)), 0x01);
  FakeLiveCell& cell = Reserve(6, 10, 0, 11, 0, false);
  At(2012, 4, 14, 10, 30, 0);  // Saturday: nothing
  EXPECT_EQ(cell.state_, kCellPreview);
  At(2012, 4, 15, 10, 0, 30);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  At(2012, 4, 15, 11, 0, 20);
  EXPECT_EQ(cell.state_, kCellPreview);
}

TEST_F(Schedule, AcrossTheNightTheClocksGoForwardInBerlin) {
  Zone("Europe/Berlin");
  // Saturday 27 March 2027, 22:00 to 06:00; the clocks jump from 02:00 to 03:00 on Sunday.
  FakeLiveCell& cell = Reserve(5, 22, 0, 6, 0, true);
  At(2027, 3, 27, 22, 0, 5);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  const std::time_t started = window_.now;
  At(2027, 3, 28, 3, 30, 0);
  At(2027, 3, 28, 5, 59, 0);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  At(2027, 3, 28, 6, 0, 7);
  EXPECT_EQ(cell.state_, kCellPreview);
  EXPECT_EQ(window_.now - started, 7 * 3600 + 2);  // seven hours of real time, by the calendar's 06:00
}

TEST_F(Schedule, AQuickTakeCutByItsWindowIsKept) {
  Zone("Asia/Seoul");
  FakeLiveCell& cell = Reserve(3, 10, 0, 11, 0, false);  // 12 April 2012 is a Thursday
  CCamInfo& cam = *cell.cam_;
  cam.m_reserved[0] = 0;  // a quick take needs an unreserved channel...
  window_.now = LocalTime(2012, 4, 12, 9, 58, 0);
  ASSERT_TRUE(control_.QuickTake(cell));
  cam.m_reserved[0] = 1;  // ...the reservation came after it
  At(2012, 4, 12, 10, 0, 15);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  EXPECT_FALSE(cell.sudden_);
  const auto takes = FinalTakes(DriveX());
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0], "10.0.0.2-1852-1-20120412_095800-20120412_100015.avi");
}

TEST_F(RecordingCommands, SeventeenthReservationSaysNoMoreRecordingAndEveryChangeIsWritten) {
  CCamInfo& cam = Camera("10.0.0.3", 1852, 4);
  std::vector<FakeLiveCell*> shown;
  for (int v = 0; v < 16; ++v) {
    FakeLiveCell& cell = *visible_[v];
    cell.cam_ = &cam;
    cell.channel_ = 1;
    cell.state_ = kCellPreview;
    EXPECT_TRUE(control_.AddReservation(cell, kVisibleTable)) << v;
  }
  EXPECT_TRUE(window_.boxes.empty());
  EXPECT_FALSE(control_.AddReservation(*visible_[3], kVisibleTable));
  EXPECT_EQ(window_.boxes, std::vector<std::string>{"No More Recording"});
  // The file holds all sixteen, read back by the loader's own reader.
  win::ClearProfileCache();
  auto doc = win::LoadProfile(dir_.File("QMXResrv.mni"));
  ASSERT_TRUE(doc);
  const ReservationTables back = ReadReservations(*doc);
  for (int s = 0; s < 16; ++s) EXPECT_EQ(back.table[0][s], s);
  control_.DropReservation(5, kVisibleTable);
  win::ClearProfileCache();
  EXPECT_EQ(ReadReservations(*win::LoadProfile(dir_.File("QMXResrv.mni"))).table[0][5], kFreeSlot);
}

TEST_F(RecordingCommands, AReservationThatCannotBeWrittenIsReported) {
  ReservationTables tables;
  ReservationBook book(tables, dir_.File("missing/QMXResrv.mni"));
  RecordingControl control(window_, options_, &cells_, &book);
  CCamInfo& cam = Camera("10.0.0.4");
  FakeLiveCell& cell = Show(cam, 0, 0);
  EXPECT_TRUE(control.AddReservation(cell, kVisibleTable));
  ASSERT_EQ(window_.notices.size(), 1u);
  EXPECT_NE(window_.notices[0].find("could not be saved"), std::string::npos);
}

TEST_F(RecordingCommands, RestoreBringsBackEachChannelAndSkipsOnlyTheOneThatFails) {
  window_.now = LocalTime(2012, 4, 12, 10, 0, 0);
  CCamInfo& a = Camera("10.0.1.1");
  a.m_viewIndex[0] = 0, a.m_displayFlag[0] = 1;
  a.m_viewIndex[1] = 0, a.m_displayFlag[1] = 1;  // a second channel on the same view: not ours
  CCamInfo& b = Camera("10.0.1.2");
  b.m_viewIndex[0] = 1, b.m_displayFlag[0] = 1;  // its preview fails
  b.m_viewIndex[1] = 2, b.m_displayFlag[1] = 1;  // restored after it all the same
  visible_[1]->previewOk_ = false;
  CCamInfo& c = Camera("10.0.1.3");
  c.m_viewIndex[0] = 3, c.m_displayFlag[0] = 1, c.m_saveFlag[0] = 1;  // was recording
  CCamInfo& d = Camera("10.0.1.4");
  d.m_viewIndex[2] = 4, d.m_saveFlag[2] = 1;  // a background take on recorder 4
  CCamInfo& e = Camera("10.0.1.5");
  e.m_viewIndex[0] = 5, e.m_reserved[0] = 1;  // a one-time reservation that is over
  e.m_timeFinish[0][0] = static_cast<std::int32_t>(LocalTime(2012, 4, 11, 0, 0, 0));
  tables_.table[kRecorderTable][0] = 21;
  CCamInfo& f = Camera("10.0.1.6");
  f.m_viewIndex[1] = 6, f.m_reserved[1] = 1, f.m_dayMasks[1][0] = f.m_dayMasks[1][1] = 0x7F;  // weekly
  control_.RestoreViews(Cameras());

  EXPECT_EQ(visible_[0]->cam_, &a);
  EXPECT_EQ(visible_[0]->channel_, 1);
  EXPECT_EQ(visible_[0]->state_, kCellPreview);
  EXPECT_EQ(a.m_viewIndex[1], -1);
  EXPECT_EQ(a.m_displayFlag[1], 0);
  EXPECT_EQ(b.m_viewIndex[0], -1);
  EXPECT_EQ(visible_[1]->cam_, nullptr);
  EXPECT_EQ(visible_[2]->cam_, &b);
  EXPECT_EQ(visible_[2]->channel_, 2);
  EXPECT_EQ(visible_[2]->address_, "10.0.1.2:1852");
  EXPECT_EQ(visible_[3]->state_, kCellPreviewCapture);
  EXPECT_EQ(window_.Image(c, 0), 4);
  EXPECT_EQ(hidden_[4]->state_, kCellCapture);
  EXPECT_EQ(hidden_[4]->channel_, 3);
  EXPECT_EQ(window_.Image(d, 2), 3);
  EXPECT_EQ(e.m_reserved[0], 0);
  EXPECT_EQ(tables_.table[kRecorderTable][0], kFreeSlot);
  EXPECT_EQ(window_.Image(e, 0), 1);
  EXPECT_EQ(hidden_[6]->cam_, &f);  // waits for its window
  EXPECT_EQ(hidden_[6]->state_, kCellIdle);
  EXPECT_EQ(window_.Image(f, 1), 7);
}

TEST_F(RecordingCommands, CloseStopsTheChannelFinalisesAndFreesTheCell) {
  CCamInfo& cam = Camera("10.0.2.1");
  FakeLiveCell& cell = Show(cam, 0, 7);
  cam.m_reserved[0] = 1;
  book_.Add(7, kVisibleTable);
  ASSERT_TRUE(control_.StartRecording(cell));
  const std::string base = cam.m_currentFile[0];
  window_.now += 10;
  ASSERT_TRUE(control_.StopChannel(cell, false));
  EXPECT_TRUE(Exists(base + "-20120412_100010.avi"));
  EXPECT_EQ(cam.m_viewIndex[0], -1);
  EXPECT_EQ(cam.m_displayFlag[0], 0);
  EXPECT_EQ(cam.m_reserved[0], 0);
  EXPECT_FALSE(book_.Holds(7, kVisibleTable));
  EXPECT_EQ(cell.cam_, nullptr);
  EXPECT_EQ(window_.Image(cam, 0), 1);
}

TEST_F(RecordingCommands, ABackgroundTakeDroppedOnAScreenEndsOnItsRecorderFirst) {
  CCamInfo& cam = Camera("10.0.2.2");
  FakeLiveCell& recorder = Background(cam, 1, 3);
  const std::string base = cam.m_currentFile[1];
  window_.now += 20;
  FakeLiveCell& screen = *visible_[5];
  ASSERT_TRUE(control_.MoveRecordingToScreen(recorder, screen, 64));
  EXPECT_EQ(recorder.state_, kCellIdle);
  EXPECT_EQ(recorder.cam_, nullptr);
  EXPECT_TRUE(Exists(base + "-20120412_100020.avi"));  // the recorder's file, finished
  EXPECT_EQ(screen.state_, kCellPreviewCapture);
  EXPECT_EQ(screen.channel_, 2);
  EXPECT_EQ(cam.m_viewIndex[1], 5);
  EXPECT_EQ(cam.m_displayFlag[1], 1);
  EXPECT_EQ(screen.caption_, 64);
}

TEST_F(RecordingCommands, ADriveThatWentAwayEndsOnlyTheTakesWrittenToIt) {
  const std::string y = dir_.path() + "/driveY";
  std::filesystem::create_directories(y);
  dir_.Write("Drives.ini", "[Folders]\r\nX=" + DriveX() + "\r\nY=" + y + "\r\n");
  CCamInfo& a = Camera("10.0.3.1");
  CCamInfo& b = Camera("10.0.3.2");
  std::snprintf(b.m_saveDrive[0], 4, "Y:\\");
  std::snprintf(b.m_saveDrive[2], 4, "Y:\\");
  FakeLiveCell& onX = Show(a, 0, 0);
  FakeLiveCell& onY = Show(b, 0, 1);
  ASSERT_TRUE(control_.StartRecording(onX));
  ASSERT_TRUE(control_.StartRecording(onY));
  FakeLiveCell& recorderY = Background(b, 2, 0);
  EXPECT_TRUE(control_.AnyTakeRunning());
  std::filesystem::remove_all(y);
  EXPECT_EQ(control_.EndTakesOnMissingDrives(), 2);
  EXPECT_EQ(onX.state_, kCellPreviewCapture);
  EXPECT_EQ(onY.state_, kCellPreview);
  EXPECT_EQ(recorderY.state_, kCellIdle);
}

TEST_F(RecordingCommands, SaveFolderMovesOnEveryDriveAndRollsBackWhenOneCannot) {
  const std::string y = dir_.path() + "/driveY";
  std::filesystem::create_directories(y + "/save/2012");
  std::filesystem::create_directories(DriveX() + "/save/2012");
  dir_.Write("Drives.ini", "[Folders]\r\nX=" + DriveX() + "\r\nY=" + y + "\r\n");
  const std::vector<std::string> roots = RecordingDriveRoots();
  ASSERT_EQ(roots, (std::vector<std::string>{"X:\\", "Y:\\"}));
  EXPECT_TRUE(ChangeSaveFolderOnDrives(roots, "save", "QMXSave"));
  EXPECT_TRUE(std::filesystem::exists(DriveX() + "/QMXSave/2012"));
  EXPECT_TRUE(std::filesystem::exists(y + "/QMXSave/2012"));
  // The target holds files on Y: X's move is undone.
  std::filesystem::create_directories(y + "/Other");
  std::ofstream(y + "/Other/keep.avi") << "x";
  std::string failed;
  EXPECT_FALSE(ChangeSaveFolderOnDrives(roots, "QMXSave", "Other", &failed));
  EXPECT_EQ(failed, "Y:\\");
  EXPECT_TRUE(std::filesystem::exists(DriveX() + "/QMXSave/2012"));
  EXPECT_FALSE(std::filesystem::exists(DriveX() + "/Other"));
  EXPECT_TRUE(std::filesystem::exists(y + "/QMXSave/2012"));
  // One plain name only: the keeper's rule.
  for (const char* bad : {"..", ".", "", "a\\b", "a/b", "C:x"}) {
    EXPECT_FALSE(IsPlainFolderName(bad)) << bad;
    EXPECT_FALSE(ChangeSaveFolderOnDrives(roots, "QMXSave", bad)) << bad;
  }
  EXPECT_TRUE(std::filesystem::exists(y + "/QMXSave/2012"));
}

}  // namespace
}  // namespace mgr::test
