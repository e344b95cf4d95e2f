// The device tree's decisions over fake cells: the hidden recorder a background take takes, the
// tree's own schedule on the local calendar, a deleted server's channels, dragged servers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "main_window_fixture.h"
#include "manager/core/device_tree_logic.h"
#include "manager/core/schedule_time.h"

namespace mgr::test {
namespace {

class DeviceTree : public MainWindowTest {
 protected:
  DeviceTree() {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz, hadTz_ = true;
  }
  ~DeviceTree() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  void Zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Reserves channel c of cam on the free recorder: weekday `day` (0 Monday) h0:m0 to h1:m1,
  // into the next day when nextDay; weekly, or one-time (both masks 0, entry 0) when !weekly.
  FakeLiveCell& Reserve(CCamInfo& cam, int c, int day, int h0, int m0, int h1, int m1, bool nextDay,
                        bool weekly = true) {
    const int r = tree_.FreeRecorder();
    EXPECT_GE(r, 0);
    FakeLiveCell& rec = *hidden_[r];
    const int e = weekly ? day : 0;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << day);
    cam.m_dayMasks[c][0] = weekly ? bit : 0;
    cam.m_dayMasks[c][1] = weekly ? (nextDay ? static_cast<std::uint8_t>(bit | (1u << ((day + 1) % 7))) : bit) : 0;
    cam.m_nextDay[c][e] = nextDay ? 1 : 0;
    cam.m_timeStart[c][e] = static_cast<std::int32_t>(LocalTime(2011, 1, 3, h0, m0, 0));
    cam.m_timeFinish[c][e] = static_cast<std::int32_t>(LocalTime(2011, 1, 3, h1, m1, 0));
    rec.cam_ = &cam;
    EXPECT_TRUE(tree_.StartBackground(rec, cam, c, kCmdReserveRecording));
    return rec;
  }
  void At(int y, int mo, int d, int h, int mi, int s) {
    window_.now = LocalTime(y, mo, d, h, mi, s);
    tree_.CheckSchedule();
  }

  DeviceTreeLogic tree_{window_, control_, cells_, book_, options_};
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(DeviceTree, AFreeRecorderIsIdleAndHoldsNoReservation) {
  CCamInfo& a = Camera("10.0.0.1");
  CCamInfo& b = Camera("10.0.0.2");
  EXPECT_EQ(tree_.FreeRecorder(), 0);
  Background(a, 0, 0);  // recorder 0 records
  EXPECT_EQ(tree_.FreeRecorder(), 1);
  Reserve(b, 1, 0, 22, 0, 23, 0, false);  // recorder 1 waits for its window, idle
  EXPECT_EQ(hidden_[1]->state_, kCellIdle);
  EXPECT_EQ(tree_.FreeRecorder(), 2);
  hidden_[2]->reason_ = 2;  // a failed take waits for its retry there
  EXPECT_EQ(tree_.FreeRecorder(), 3);
  for (int r = 3; r < 16; ++r) hidden_[r]->state_ = kCellCapture;
  EXPECT_EQ(tree_.FreeRecorder(), -1);
}

TEST_F(DeviceTree, ABackgroundTakeRecordsTheChannelItsRecorderIndexNames) {
  CCamInfo& other = Camera("10.0.0.9");
  CCamInfo& cam = Camera("10.0.0.1");
  // Recorder 0 last recorded channel 4 of another server; its control still says channel 4.
  FakeLiveCell& rec = Background(other, 3, 0);
  control_.CloseChannel(rec, kCmdClose);
  EXPECT_EQ(rec.cam_, nullptr);
  EXPECT_EQ(rec.channel_, 4);
  // Channel 1 of cam is shown on view 0: its view index 0 must not be taken for the recorder's.
  Show(cam, 0, 0);
  ASSERT_EQ(tree_.FreeRecorder(), 0);
  rec.cam_ = &cam;
  ASSERT_TRUE(tree_.StartBackground(rec, cam, 1, kCmdStartRecording));
  EXPECT_EQ(rec.state_, kCellCapture);
  EXPECT_EQ(rec.channel_, 2);
  EXPECT_EQ(cam.m_viewIndex[1], 0);
  EXPECT_EQ(cam.m_saveFlag[1], 1);
  EXPECT_EQ(cam.m_displayFlag[0], 1);
  EXPECT_EQ(ChannelOfCell(rec), 1);
  EXPECT_EQ(ChannelOfCell(*visible_[0]), 0);
  EXPECT_EQ(window_.Image(cam, 1), 3);
  EXPECT_EQ(rec.address_, "10.0.0.1:1852");
  ASSERT_EQ(rec.files_.size(), 2u);
  EXPECT_NE(rec.files_[1].find("10.0.0.1-1852-2-"), std::string::npos) << rec.files_[1];
}

TEST_F(DeviceTree, AFailedTakeFreesItsRecorderAndChannel) {
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& rec = *hidden_[0];
  rec.failCapture_ = true;
  rec.cam_ = &cam;
  EXPECT_FALSE(tree_.StartBackground(rec, cam, 2, kCmdStartRecording));
  EXPECT_EQ(rec.cam_, nullptr);
  EXPECT_EQ(cam.m_viewIndex[2], -1);
  EXPECT_EQ(cam.m_saveFlag[2], 0);
  // Seventeen reservations do not fit the table.
  for (int r = 0; r < 16; ++r) book_.Add(16 + r, kRecorderTable);
  rec.failCapture_ = false;
  rec.cam_ = &cam;
  EXPECT_FALSE(tree_.StartBackground(rec, cam, 2, kCmdReserveRecording));
  ASSERT_FALSE(window_.boxes.empty());
  EXPECT_EQ(window_.boxes.back(), "No More Recording");
  EXPECT_EQ(cam.m_reserved[2], 0);
  EXPECT_EQ(rec.cam_, nullptr);
}

TEST_F(DeviceTree, TwentyTwoToTwoRunsOverMidnightAndTheWeeklyReservationStays) {
  Zone("Asia/Seoul");
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& rec = Reserve(cam, 0, 0, 22, 0, 2, 0, true);  // 16 April 2012 is a Monday
  EXPECT_EQ(window_.Image(cam, 0), 7);
  EXPECT_TRUE(book_.Holds(16, kRecorderTable));
  At(2012, 4, 16, 21, 59, 40);
  EXPECT_EQ(rec.state_, kCellIdle);
  At(2012, 4, 16, 22, 0, 1);
  EXPECT_EQ(rec.state_, kCellCapture);
  EXPECT_EQ(window_.Image(cam, 0), 3);
  At(2012, 4, 17, 0, 30, 0);
  At(2012, 4, 17, 1, 59, 50);
  EXPECT_EQ(rec.state_, kCellCapture);
  At(2012, 4, 17, 2, 0, 19);
  EXPECT_EQ(rec.state_, kCellIdle);
  EXPECT_EQ(window_.Image(cam, 0), 7);  // the weekly window comes again
  EXPECT_EQ(cam.m_reserved[0], 1);
  EXPECT_EQ(rec.cam_, &cam);
  EXPECT_TRUE(book_.Holds(16, kRecorderTable));
  const auto takes = FinalTakes(DriveX());
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0], "10.0.0.1-1852-1-20120416_220001-20120417_020019.avi");
  // A week later it runs again.
  At(2012, 4, 23, 22, 0, 15);
  EXPECT_EQ(rec.state_, kCellCapture);
}

TEST_F(DeviceTree, AOneTimeWindowLosesItsReservationWhenItEnds) {
  Zone("Asia/Seoul");
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& rec = Reserve(cam, 2, 0, 10, 0, 11, 0, false, false);
  // A one-time window's times are dates: today's.
  cam.m_timeStart[2][0] = static_cast<std::int32_t>(LocalTime(2012, 4, 12, 10, 0, 0));
  cam.m_timeFinish[2][0] = static_cast<std::int32_t>(LocalTime(2012, 4, 12, 11, 0, 0));
  At(2012, 4, 12, 10, 0, 5);
  EXPECT_EQ(rec.state_, kCellCapture);
  At(2012, 4, 12, 11, 0, 9);
  EXPECT_EQ(rec.state_, kCellIdle);
  EXPECT_EQ(cam.m_reserved[2], 0);
  EXPECT_EQ(rec.cam_, nullptr);
  EXPECT_EQ(window_.Image(cam, 2), 1);
  EXPECT_FALSE(book_.Holds(16, kRecorderTable));
  EXPECT_EQ(FinalTakes(DriveX()).size(), 1u);
}

TEST_F(DeviceTree, SaturdayNightIntoSundayAndTheBerlinClockChange) {
  Zone("Europe/Berlin");
  CCamInfo& cam = Camera("10.0.0.1");
  // Saturday 27 March 2027 22:00 to 06:00; the clocks jump from 02:00 to 03:00 on Sunday.
  FakeLiveCell& sat = Reserve(cam, 0, 5, 22, 0, 6, 0, true);
  // Sunday 28 March 2027 10:00 to 11:00 on another channel (Sunday is bit 0x40).
  FakeLiveCell& sun = Reserve(cam, 1, 6, 10, 0, 11, 0, false);
  EXPECT_EQ(WeekdayBit(LocalTime(2027, 3, 28, 12, 0, 0)), 0x40);
  At(2027, 3, 27, 22, 0, 3);
  EXPECT_EQ(sat.state_, kCellCapture);
  const std::time_t started = window_.now;
  At(2027, 3, 28, 3, 30, 0);
  At(2027, 3, 28, 5, 59, 59);
  EXPECT_EQ(sat.state_, kCellCapture);
  At(2027, 3, 28, 6, 0, 20);
  EXPECT_EQ(sat.state_, kCellIdle);
  EXPECT_EQ(window_.now - started, 7 * 3600 + 17);  // the calendar's 06:00, seven hours on
  EXPECT_EQ(sun.state_, kCellIdle);
  At(2027, 3, 28, 10, 0, 2);
  EXPECT_EQ(sun.state_, kCellCapture);
  At(2027, 3, 28, 11, 0, 30);
  EXPECT_EQ(sun.state_, kCellIdle);
  EXPECT_EQ(FinalTakes(DriveX()).size(), 2u);
}

TEST_F(DeviceTree, ADeletedServerLeavesNoCellOrReservationBehind) {
  Zone("Asia/Seoul");
  CCamInfo& keep = Camera("10.0.0.9");
  CCamInfo* gone = &Camera("10.0.0.1");
  Show(*gone, 0, 3);
  FakeLiveCell& bg = Background(*gone, 1, 0);
  FakeLiveCell& reserved = Reserve(*gone, 2, 0, 22, 0, 2, 0, true);
  FakeLiveCell& other = Reserve(keep, 0, 0, 22, 0, 23, 0, false);
  visible_[3]->reason_ = 3;
  window_.buttons[3] = "Reconnecting";
  ASSERT_TRUE(tree_.StopServerChannels(*gone));
  for (int v = 0; v < 32; ++v) EXPECT_NE(cells_.Cell(v)->Camera(), gone) << v;
  EXPECT_EQ(bg.state_, kCellIdle);
  EXPECT_EQ(reserved.cam_, nullptr);
  EXPECT_EQ(visible_[3]->reason_, 0);
  EXPECT_EQ(window_.buttons.count(3), 0u);
  EXPECT_FALSE(book_.Holds(reserved.view_, kRecorderTable));
  EXPECT_TRUE(book_.Holds(other.view_, kRecorderTable));
  EXPECT_EQ(FinalTakes(DriveX()).size(), 1u);  // the background take got its name
  for (int c = 0; c < 4; ++c) EXPECT_EQ(gone->m_viewIndex[c], -1);
  // The record goes; the schedule ticks on over the rest (ASan sees any use of the freed one).
  for (auto& c : cams_)
    if (c.get() == gone) c.reset();
  At(2012, 4, 16, 22, 0, 5);
  At(2012, 4, 16, 23, 0, 10);
  EXPECT_EQ(other.state_, kCellIdle);
  EXPECT_EQ(FinalTakes(DriveX()).size(), 2u);
}

TEST_F(DeviceTree, AServerWhoseViewCannotStopStaysWhole) {
  CCamInfo& cam = Camera("10.0.0.1");
  FakeLiveCell& cell = Show(cam, 0, 2);
  cell.stopOk_ = false;
  EXPECT_FALSE(tree_.StopServerChannels(cam));
  EXPECT_EQ(cell.cam_, &cam);
}

TEST_F(DeviceTree, DraggedServersAndClosedUpSlots) {
  std::array<std::unique_ptr<CCamInfo>, kMaxCameras> slots;
  for (int i = 0; i < 4; ++i) {
    slots[i] = std::make_unique<CCamInfo>();
    slots[i]->SetAlias(std::string(1, static_cast<char>('A' + i)).c_str());
  }
  auto order = [&] {
    std::string s;
    for (auto& c : slots) s += c ? c->GetAlias() : ".";
    return s.substr(0, 5);
  };
  EXPECT_TRUE(MoveCameraBefore(slots, 3, 1));  // D before B
  EXPECT_EQ(order(), "ADBC.");
  EXPECT_TRUE(MoveCameraBefore(slots, 0, 3));  // A before C (last)
  EXPECT_EQ(order(), "DBAC.");
  EXPECT_FALSE(MoveCameraBefore(slots, 1, 1));
  EXPECT_FALSE(MoveCameraBefore(slots, 1, 7));
  EXPECT_EQ(order(), "DBAC.");
  CloseUpCameras(slots, 1);
  EXPECT_EQ(order(), "DAC..");
  EXPECT_EQ(ChannelIndexOfItemText("CH #3 (Yard)"), 2);
  EXPECT_EQ(ChannelIndexOfItemText("CH #5"), -1);
  EXPECT_EQ(ChannelIndexOfItemText("Yard"), -1);
}

}  // namespace
}  // namespace mgr::test
