// The viewer events' handling on fake cells: overlays and reconnects, failed recorders,
// restarts after a format change or a recording failure, the full disk, pictures and names.
#include "main_window_fixture.h"

namespace mgr::test {
namespace {

using Events = MainWindowTest;

TEST_F(Events, AFailedScreenShowsItsOverlayOnceFinalisesAndReconnectsIntoANewFile) {
  CCamInfo& cam = Camera("10.0.4.1");
  FakeLiveCell& cell = Show(cam, 0, 2);
  ASSERT_TRUE(control_.StartRecording(cell));
  const std::string base = cam.m_currentFile[0];
  window_.now += 30;
  handler_.SocketError(cell);
  EXPECT_EQ(cell.state_, kCellIdle);
  EXPECT_EQ(cell.reason_, kFailSocket);
  EXPECT_TRUE(cell.timer_);
  EXPECT_EQ(window_.Image(cam, 0), 9);
  EXPECT_TRUE(Exists(base + "-20120412_100030.avi"));
  ASSERT_EQ(window_.buttons.count(2), 1u);
  EXPECT_EQ(window_.buttons[2], "warning 4\n\nReconnecting Server ......\nClick here to Cancel");
  handler_.StreamStopped(cell);  // the stop that follows: nothing more
  EXPECT_EQ(cell.reason_, kFailSocket);
  EXPECT_EQ(cell.stops_, 1);
  // The cell's timer fired: it cleared its reason and asked for the reconnect.
  cell.reason_ = 0;
  window_.now += 4;
  control_.ReconnectView(2);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  EXPECT_EQ(cell.reason_, 0);
  EXPECT_EQ(window_.Image(cam, 0), 4);
  EXPECT_EQ(window_.buttons.count(2), 0u);
  EXPECT_EQ(cell.files_.size(), 2u);
  EXPECT_NE(cell.files_[1], cell.files_[0]);
}

TEST_F(Events, RefusedLoginsShowTheirWarningAndDoNotRetry) {
  struct Row {
    int reason, kind;
    const char* text;
  };
  for (const Row r : {Row{2, kFailLogin, "warning 2\n\n\nClick here to cancel"},
                      Row{1, kFailTooMany, "warning 7\n\n\nClick here to cancel"}}) {
    CCamInfo& cam = Camera("10.0.4.2");
    FakeLiveCell& cell = Show(cam, 0, 4);
    cell.reason_ = 0;
    cell.timer_ = false;
    handler_.LoginFail(cell, r.reason);
    EXPECT_EQ(cell.reason_, r.kind);
    EXPECT_FALSE(cell.timer_);
    EXPECT_EQ(window_.buttons[4], r.text);
  }
  FakeLiveCell& cell = *visible_[4];
  handler_.LoginFail(cell, 7);  // any other reason: nothing
  EXPECT_EQ(window_.Count("4 overlay"), 2);
}

TEST_F(Events, CancelTakesTheChannelOffItsViewWithItsReservation) {
  CCamInfo& cam = Camera("10.0.4.3");
  FakeLiveCell& cell = Show(cam, 1, 6);
  cam.m_reserved[1] = 1;
  cam.m_dayMasks[1][0] = cam.m_dayMasks[1][1] = 3;
  cam.m_nextDay[1][0] = 1;
  cam.m_timeStart[1][0] = 100;
  book_.Add(6, kVisibleTable);
  handler_.LoginFail(cell, 2);
  control_.CancelReconnect(6);
  EXPECT_EQ(cell.reason_, 0);
  EXPECT_FALSE(cell.timer_);
  EXPECT_EQ(cell.cam_, nullptr);
  EXPECT_EQ(cam.m_viewIndex[1], -1);
  EXPECT_EQ(cam.m_displayFlag[1], 0);
  EXPECT_EQ(cam.m_reserved[1], 0);
  EXPECT_EQ(cam.m_dayMasks[1][1], 0);
  EXPECT_EQ(cam.m_nextDay[1][0], 0);
  EXPECT_EQ(cam.m_timeStart[1][0], 0);
  EXPECT_FALSE(book_.Holds(6, kVisibleTable));
  EXPECT_EQ(window_.Image(cam, 1), 1);
  EXPECT_EQ(window_.buttons.count(6), 0u);
}

TEST_F(Events, AFailedRecorderIsToldOnceWithoutABoxAndItsTakeTriedAgain) {
  CCamInfo& cam = Camera("10.0.5.1");
  FakeLiveCell& recorder = Background(cam, 0, 2);
  const std::string base = cam.m_currentFile[0];
  window_.now += 50;
  handler_.SocketError(recorder);
  handler_.StreamStopped(recorder);
  EXPECT_EQ(window_.notices, std::vector<std::string>{"warning 4"});
  EXPECT_TRUE(window_.boxes.empty());
  EXPECT_TRUE(Exists(base + "-20120412_100050.avi"));
  EXPECT_TRUE(recorder.timer_);
  EXPECT_EQ(recorder.cam_, &cam);
  EXPECT_EQ(cam.m_saveFlag[0], 1);
  recorder.reason_ = 0;  // its timer fired
  window_.now += 4;
  control_.ReconnectView(18);
  EXPECT_EQ(recorder.state_, kCellCapture);
  EXPECT_EQ(recorder.files_.size(), 2u);
  EXPECT_EQ(window_.Image(cam, 0), 3);
}

TEST_F(Events, ARecorderRefusedItsLoginLetsItsChannelGoButAReservationStays) {
  CCamInfo& cam = Camera("10.0.5.2");
  FakeLiveCell& plain = Background(cam, 0, 3);
  handler_.LoginFail(plain, 2);
  EXPECT_FALSE(plain.timer_);
  EXPECT_EQ(plain.cam_, nullptr);
  EXPECT_EQ(cam.m_viewIndex[0], -1);
  EXPECT_EQ(window_.Image(cam, 0), 1);

  FakeLiveCell& reserved = Background(cam, 1, 4);
  cam.m_reserved[1] = 1;
  book_.Add(20, kRecorderTable);
  handler_.LoginFail(reserved, 2);
  EXPECT_TRUE(book_.Holds(20, kRecorderTable));
  EXPECT_EQ(cam.m_reserved[1], 1);
  EXPECT_EQ(reserved.cam_, &cam);
  EXPECT_EQ(window_.Image(cam, 1), 7);
  EXPECT_EQ(window_.notices.size(), 2u);
}

TEST_F(Events, RecordingFailureTwoGoesOnInANewFileAgainSoonEndsItThreeEndsAtOnce) {
  CCamInfo& cam = Camera("10.0.6.1");
  FakeLiveCell& cell = Show(cam, 0, 0);
  ASSERT_TRUE(control_.StartRecording(cell));
  window_.now += 60;
  handler_.RecordingFailed(cell, 2);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  EXPECT_EQ(cell.files_.size(), 2u);
  EXPECT_EQ(FinalTakes(DriveX()).size(), 1u);
  window_.now += 5;  // failing again within 10 s: the folder cannot take a file
  handler_.RecordingFailed(cell, 4);
  EXPECT_EQ(cell.state_, kCellPreview);
  EXPECT_EQ(cell.files_.size(), 2u);
  EXPECT_EQ(FinalTakes(DriveX()).size(), 2u);

  ASSERT_TRUE(control_.StartRecording(cell));
  window_.now += 30;
  handler_.RecordingFailed(cell, 3);
  EXPECT_EQ(cell.state_, kCellPreview);
  EXPECT_EQ(FinalTakes(DriveX()).size(), 3u);
  EXPECT_TRUE(window_.boxes.empty());
}

TEST_F(Events, EventsForACellInARestartThatPumpsMessagesAreDropped) {
  CCamInfo& cam = Camera("10.0.6.2");
  FakeLiveCell& cell = Show(cam, 0, 1);
  ASSERT_TRUE(control_.StartRecording(cell));
  const std::string base = cam.m_currentFile[0];
  cell.lingerOnStop_ = true;  // the renames wait, pumping messages
  window_.onPump = [&] {
    handler_.StreamStopped(cell);  // arrive while they wait
    handler_.RecordingFailed(cell, 2);
    handler_.VideoSizeChanged(cell);
    if (window_.pumps == 3) cell.ReleaseLinger();
  };
  window_.now += 40;
  handler_.VideoSizeChanged(cell);
  EXPECT_EQ(window_.pumps, 3);
  EXPECT_EQ(window_.buttons.count(1), 0u);  // no overlay from the dropped stop
  EXPECT_EQ(cell.reason_, 0);
  EXPECT_EQ(cell.state_, kCellPreviewCapture);
  EXPECT_EQ(cell.files_.size(), 2u);  // one restart, not four
  EXPECT_TRUE(Exists(base + "-20120412_100040.avi"));
  EXPECT_FALSE(handler_.Busy(1));
}

TEST_F(Events, AFirstSizeBeforeTheGraphRunsRestartsNothing) {
  CCamInfo& cam = Camera("10.0.6.3");
  FakeLiveCell& cell = Show(cam, 0, 3);
  ASSERT_TRUE(control_.StartRecording(cell));
  cell.running_ = false;  // connected, the graph not built yet
  handler_.VideoSizeChanged(cell);
  handler_.AudioFormatChanged(cell, true);
  EXPECT_EQ(cell.files_.size(), 1u);
  EXPECT_EQ(cell.stops_, 0);
  cell.running_ = true;  // a new size mid-stream: the take goes on in a new file
  handler_.VideoSizeChanged(cell);
  EXPECT_EQ(cell.files_.size(), 2u);
}

TEST_F(Events, AFullDiskStopsEveryTakeOnceAndAsksForOneNotice) {
  CCamInfo& cam = Camera("10.0.7.1");
  FakeLiveCell& shown = Show(cam, 0, 9);
  cells_.screenMap[2] = 16;  // view 2 stands on no position: its take stops all the same
  FakeLiveCell& offMap = Show(cam, 1, 2);
  ASSERT_TRUE(control_.StartRecording(shown));
  ASSERT_TRUE(control_.StartRecording(offMap));
  FakeLiveCell& recorder = Background(cam, 2, 5);
  window_.now += 15;
  handler_.DiskFull();
  handler_.DiskFull();
  EXPECT_EQ(shown.state_, kCellPreview);  // still shown, not recording
  EXPECT_EQ(offMap.state_, kCellPreview);
  EXPECT_EQ(recorder.state_, kCellIdle);
  EXPECT_EQ(FinalTakes(DriveX()).size(), 3u);
  EXPECT_EQ(window_.Count("-1 disk_full"), 2);
  EXPECT_EQ(window_.diskNotices.front(), "warning 1");
  EXPECT_EQ(cam.m_saveFlag[0] + cam.m_saveFlag[1] + cam.m_saveFlag[2], 0);
}

TEST_F(Events, PicturesSoundsAndTheCameraNameOnce) {
  events_.dSound = 1;
  events_.mSound = 1;
  CCamInfo& cam = Camera("10.0.8.1");
  FakeLiveCell& cell = Show(cam, 3, 11);
  handler_.MotionStart(cell);
  EXPECT_EQ(window_.Image(cam, 3), 5);
  handler_.DioStart(cell);
  EXPECT_EQ(window_.Image(cam, 3), 6);
  handler_.DioEnd(cell);
  EXPECT_EQ(window_.Image(cam, 3), 2);
  EXPECT_EQ(window_.sounds, (std::vector<std::string>{"notify2.wav", "notify.wav"}));
  // A hidden recorder's motion sets its picture and sound alike.
  FakeLiveCell& recorder = Background(cam, 0, 1);
  handler_.MotionStart(recorder);
  EXPECT_EQ(window_.Image(cam, 0), 5);
  handler_.MotionEnd(recorder);
  EXPECT_EQ(window_.Image(cam, 0), 3);
  handler_.CameraName(cell, "Yard");
  handler_.CameraName(cell, "Yard");
  EXPECT_EQ(window_.ChannelText(cam, 3), "CH #4 (Yard)");
  handler_.NoSignal(cell, 1, true);
  handler_.NoSignal(cell, 1, false);
  EXPECT_EQ(cell.bitratePuts_, 1);
}

}  // namespace
}  // namespace mgr::test
