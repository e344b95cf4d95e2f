// Recording names, finalisation and clean-up on real files, with a fake viewer cell that
// writes its take under the writer's lock as the source filter does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "manager/core/cam_info.h"
#include "manager/core/recording_cleanup.h"
#include "manager/core/recording_control.h"
#include "manager/core/recording_name.h"
#include "test_folder.h"
#include "win/directory.h"
#include "win/file_rules.h"
#include "win/path.h"

namespace mgr {
namespace {

namespace fs = std::filesystem;

std::time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::string Native(const std::string& windowsPath) {
  std::string out;
  EXPECT_EQ(win::toNativePath(windowsPath, out), win::ERROR_SUCCESS) << windowsPath;
  return out;
}

void MakeFile(const std::string& windowsPath, std::size_t size) {
  std::ofstream f(Native(windowsPath), std::ios::binary);
  f << std::string(size, 'r');
}

bool Exists(const std::string& windowsPath) { return fs::exists(Native(windowsPath)); }

class FakeCell : public RecordingCell {
 public:
  FakeCell(int view, CCamInfo* cam) : view_(view), cam_(cam) {}
  ~FakeCell() override { CloseFiles(); }
  int ViewNumber() const override { return view_; }
  int State() const override { return state_; }
  CCamInfo* Camera() const override { return cam_; }
  int ChannelProperty() const override { return 1; }
  bool SuddenSave() const override { return sudden_; }
  void SetSuddenSave(bool on) override { sudden_ = on; }
  void SetEnableDIOEvent(bool on) override { dio_ = on; }
  void SetEnableMotionEvent(bool on) override { motion_ = on; }
  void SetDIOEventPostRecSec(int s) override { dioSec_ = s; }
  void SetMotionEventPostRecSec(int s) override { motionSec_ = s; }
  void SelectChannel(int c) override { channel_ = c; }
  bool PreviewCapture(const std::string& name) override { return Open(name, kCellPreviewCapture); }
  bool Capture(const std::string& name) override { return Open(name, kCellCapture); }
  bool Preview() override {
    CloseFiles();
    state_ = kCellPreview;
    return previewOk_;
  }
  bool Stop() override {
    if (!stopOk_) return false;
    CloseFiles();
    state_ = kCellIdle;
    return true;
  }
  void SetListenAudioVolume(int v) override { volume_ = v; }

  bool Open(const std::string& name, int state) {
    if (failCapture_) return false;
    CloseFiles();
    std::string index = name.substr(0, name.size() - 4) + ".idx";
    if (win::openExclusiveWriter(name, win::CreateMode::CreateAlways, fd_) != 0) return false;
    if (win::openExclusiveWriter(index, win::CreateMode::CreateAlways, idxFd_) != 0) return false;
    std::string data(takeBytes_, 'v');
    if (write(fd_, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return false;
    state_ = state;
    return true;
  }
  void CloseFiles() {
    if (fd_ >= 0) close(fd_);
    if (idxFd_ >= 0) close(idxFd_);
    fd_ = idxFd_ = -1;
  }

  int view_;
  CCamInfo* cam_;
  int state_ = kCellPreview;
  bool sudden_ = false, dio_ = false, motion_ = false;
  int dioSec_ = -1, motionSec_ = -1, channel_ = 0, volume_ = 1;
  bool previewOk_ = true, stopOk_ = true, failCapture_ = false;
  std::size_t takeBytes_ = 200000;
  int fd_ = -1, idxFd_ = -1;
};

class FakeHost : public RecordingHost {
 public:
  std::time_t Now() override { return now; }
  void SetTreeImage(CCamInfo&, int, int image) override { lastImage = image; }
  void ShowMessage(const char* text) override { messages.push_back(text); }
  void Notice(const std::string& text) override { messages.push_back(text); }
  void DropReservation(int view) override { dropped.push_back(view); }
  void StartTalkBack(CCamInfo* cam) override {
    talkBack = cam;
    ++talkBackCalls;
  }
  std::time_t now = LocalTime(2012, 4, 12, 11, 55, 0);
  int lastImage = -1, talkBackCalls = 0;
  CCamInfo* talkBack = nullptr;
  std::vector<std::string> messages;
  std::vector<int> dropped;
};

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    cam_.SetAddress("192.168.1.10");
    cam_.SetPort(1852);
    cam_.m_viewIndex[0] = 3;
    cam_.m_displayFlag[0] = 1;
    std::snprintf(cam_.m_saveDrive[0], 4, "X:\\");
    cam_.m_inputEvent[0] = 1;
    cam_.m_inputPostRec[0] = 9;
  }
  test::TestFolder dir_;
  CCamInfo cam_;
  FakeHost host_;
  RecordingOptions options_;
  RecordingControl control_{host_, options_};
  FakeCell cell_{3, &cam_};
  const std::string folder_ = "X:\\save\\2012\\04\\12\\";
  const std::string base_ = folder_ + "192.168.1.10-1852-1-20120412_115500";
};

TEST_F(Recording, StartThenEndGivesFinalNames) {
  ASSERT_TRUE(control_.StartRecording(cell_));
  EXPECT_EQ(control_.lastFileName(), base_ + ".tmp");
  EXPECT_TRUE(cell_.dio_);
  EXPECT_EQ(cell_.dioSec_, 9);
  EXPECT_FALSE(cell_.motion_);
  EXPECT_EQ(cell_.channel_, 1);
  EXPECT_EQ(cell_.volume_, -10000);
  EXPECT_EQ(cam_.m_saveFlag[0], 1);
  EXPECT_EQ(host_.lastImage, 4);
  EXPECT_TRUE(Exists(base_ + ".tmp"));  // held by the writer: the clean-up left it

  host_.now = LocalTime(2012, 4, 12, 12, 0, 5);
  control_.RecordingEnd(cell_, kReasonStopRecording);
  EXPECT_TRUE(Exists(base_ + "-20120412_120005.avi"));
  EXPECT_TRUE(Exists(base_ + "-20120412_120005.idx"));
  EXPECT_FALSE(Exists(base_ + ".tmp"));
  EXPECT_EQ(cam_.m_saveFlag[0], 0);
  EXPECT_EQ(cell_.state_, kCellPreview);
  EXPECT_EQ(host_.dropped, std::vector<int>{3});
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(Recording, FailedCaptureTakesTheChannelOffTheView) {
  cell_.failCapture_ = true;
  EXPECT_FALSE(control_.StartRecording(cell_));
  EXPECT_EQ(cam_.m_viewIndex[0], -1);
  EXPECT_EQ(cam_.m_displayFlag[0], 0);
  EXPECT_FALSE(cell_.dio_);
}

TEST_F(Recording, QuickTakeCutShortLeavesNoFiles) {
  cell_.sudden_ = true;
  ASSERT_TRUE(control_.StartRecording(cell_));
  EXPECT_EQ(cam_.m_currentFile[0], base_);
  EXPECT_EQ(cam_.m_timeStart[0][0], 0);  // the schedule is not touched by a quick take
  host_.now += 30;
  control_.RecordingEnd(cell_, kReasonStopRecording);
  EXPECT_FALSE(Exists(base_ + ".tmp"));
  EXPECT_FALSE(Exists(base_ + ".idx"));
  EXPECT_FALSE(cell_.sudden_);
  EXPECT_TRUE(fs::is_empty(Native(folder_)));
  EXPECT_TRUE(host_.dropped.empty());  // a quick take has no reservation to drop
}

TEST_F(Recording, QuickTakeThatRanItsPeriodIsKept) {
  cell_.sudden_ = true;
  ASSERT_TRUE(control_.StartRecording(cell_));
  cell_.sudden_ = false;  // the roll timer clears the mark before ending it
  host_.now += 330;
  control_.RecordingEnd(cell_, kReasonQuickTakeDone);
  EXPECT_TRUE(Exists(base_ + "-20120412_120030.avi"));
  EXPECT_TRUE(Exists(base_ + "-20120412_120030.idx"));
  EXPECT_EQ(host_.lastImage, 2);
}

// Said in a notice that waits for no answer: nothing blocks the window.
TEST_F(Recording, StopFailureKeepsTheTakeAndSaysSo) {
  ASSERT_TRUE(control_.StartRecording(cell_));
  cell_.stopOk_ = false;
  control_.RecordingEnd(cell_, kReasonStopRecording);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], "Error!!! Not Operating OnTreeMenuList::IDM_ENDSAVE::CloseGraph");
  EXPECT_TRUE(Exists(base_ + ".tmp"));
}

TEST_F(Recording, RollOverMidnightFinalisesTheOldFileAndStartsInTheNextDay) {
  host_.now = LocalTime(2012, 4, 12, 23, 58, 0);
  ASSERT_TRUE(control_.StartRecording(cell_));
  std::string oldBase = cam_.m_currentFile[0];
  host_.now = LocalTime(2012, 4, 13, 0, 3, 0);
  ASSERT_TRUE(control_.RollRecordingFile(cell_, host_.now));
  EXPECT_TRUE(Exists(oldBase + "-20120413_000300.avi"));
  EXPECT_TRUE(Exists(oldBase + "-20120413_000300.idx"));
  EXPECT_EQ(control_.lastFileName(), "X:\\save\\2012\\04\\13\\192.168.1.10-1852-1-20120413_000300.tmp");
  EXPECT_TRUE(Exists(control_.lastFileName()));
}

TEST_F(Recording, RenameNeverReplacesAFinalRecording) {
  ASSERT_TRUE(control_.StartRecording(cell_));
  host_.now = LocalTime(2012, 4, 12, 12, 0, 5);
  std::string final = base_ + "-20120412_120005.avi";
  MakeFile(final, 300000);
  control_.RecordingEnd(cell_, kReasonStopRecording);
  EXPECT_EQ(fs::file_size(Native(final)), 300000u);
  // The take is kept: the clean-up gave it a final name of its own (its last-write time).
  int avis = 0;
  for (const auto& e : fs::directory_iterator(Native(folder_)))
    avis += e.path().extension() == ".avi" && fs::file_size(e.path()) == 200000u;
  EXPECT_EQ(avis, 1);
}

TEST_F(Recording, FinaliseAllStopsVisibleAndHiddenRecordings) {
  CCamInfo hiddenCam = cam_;
  hiddenCam.SetAddress("fe80::1");
  hiddenCam.m_viewIndex[0] = 2;
  hiddenCam.m_displayFlag[0] = 0;
  FakeCell hidden{18, &hiddenCam};
  ASSERT_TRUE(control_.StartRecording(cell_));
  ASSERT_TRUE(control_.RollRecordingFile(hidden, host_.now));  // starts its capture
  ASSERT_EQ(hidden.state_, kCellCapture);
  host_.now = LocalTime(2012, 4, 12, 12, 0, 5);
  RecordingCell* visible[] = {&cell_};
  RecordingCell* hiddenCells[] = {&hidden};
  control_.FinaliseAllRecordings(visible, hiddenCells);
  EXPECT_TRUE(Exists(base_ + "-20120412_120005.avi"));
  EXPECT_TRUE(Exists(folder_ + "fe80;;1-1852-1-20120412_115500-20120412_120005.avi"));
}

TEST(RecordingNames, FinalNameOfTheExample) {
  std::string base = "C:\\save\\2012\\04\\12\\192.168.1.10-1852-1-20120412_115500";
  EXPECT_EQ(RecordingFileName(base, LocalTime(2012, 4, 12, 12, 0, 5), ".avi"), base + "-20120412_120005.avi");
  EXPECT_EQ(FolderOfPath(base), "C:\\save\\2012\\04\\12\\");
  EXPECT_EQ(FolderOfPath("nofolder"), "");
}

// The playback viewer's name rules: at most five "-" parts of at most 99 characters, a port of
// at most 5 characters, a channel shorter than 2, dates and times split at "_" and ".".
struct ViewerName {
  std::string address, port, channel, start, end;
};
bool ViewerParse(const std::string& name, ViewerName& out) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (true) {
    std::size_t dash = name.find('-', pos);
    parts.push_back(name.substr(pos, dash == std::string::npos ? dash : dash - pos));
    if (dash == std::string::npos) break;
    pos = dash + 1;
  }
  if (parts.size() != 5) return false;
  for (auto& p : parts)
    if (p.size() > 99) return false;
  if (parts[2].size() >= 2 || parts[1].size() > 5) return false;
  auto us4 = parts[3].find('_'), us5 = parts[4].find('_'), dot = parts[4].find('.');
  if (us4 == std::string::npos || us5 == std::string::npos || dot == std::string::npos) return false;
  out = {parts[0], parts[1], parts[2], parts[3], parts[4].substr(0, dot)};
  return true;
}

TEST(RecordingNames, Ipv6NamesRoundTripThroughTheViewerRules) {
  test::TestFolder dir;
  const char* addresses[] = {"fe80::1", "2001:db8::1:2", "::ffff:192.168.1.10", "10.0.0.7", "cam-2.local"};
  for (const char* address : addresses) {
    CCamInfo cam;
    cam.SetAddress(address);
    cam.SetPort(1852);
    std::time_t start = LocalTime(2026, 12, 19, 6, 1, 2);
    std::string base = cam.MakeSavePath("X:\\", nullptr, 1, kNewRecordingPath, start);
    std::string name = RecordingFileName(base, start + 300, ".avi");
    name = name.substr(name.rfind('\\') + 1);
    ViewerName v;
    ASSERT_TRUE(ViewerParse(name, v)) << name;
    std::string back = v.address;
    for (char& c : back) {
      if (c == ';') c = ':';
    }
    if (std::string(address).find('-') == std::string::npos) {
      EXPECT_EQ(back, address);
    }
    EXPECT_EQ(v.port, "1852");
    EXPECT_EQ(v.channel, "2");
    EXPECT_EQ(v.start, "20261219_060102");
    EXPECT_EQ(v.end, "20261219_060602");
    ParsedRecordingName parsed;
    ASSERT_TRUE(ParseFinalRecordingName(name, parsed)) << name;
    EXPECT_EQ(parsed.address, v.address);
    EXPECT_EQ(parsed.start.Key(), 20261219060102LL);
  }
}

TEST(RecordingNames, OnlyFinalNamesParse) {
  const std::pair<const char*, bool> cases[] = {
      {"1.2.3.4-1852-1-20120412_115500-20120412_120005.avi", true},
      {"1.2.3.4-1852-1-20120412_115500-20120412_120005.idx", true},
      {"1.2.3.4-1852-1-20120412_115500-20120412_120005.AVI", false},
      {"1.2.3.4-1852-1-20120412_115500.tmp", false},
      {"1.2.3.4-1852-1-20120412_115500-20120412_120005.avi.bak", false},
      {"notes.txt", false},
      {"1.2.3.4-185200-1-20120412_115500-20120412_120005.avi", false},
      {"1.2.3.4-1852-12-20120412_115500-20120412_120005.avi", false},
      {"..-1852-1-20120412_115500-20120412_120005.avi", false},
      {"1.2.3.4-1852-1-20121312_115500-20120412_120005.avi", false},
      {"-1852-1-20120412_115500-20120412_120005.avi", false},
  };
  for (auto [name, ok] : cases) {
    ParsedRecordingName p;
    EXPECT_EQ(ParseFinalRecordingName(name, p), ok) << name;
  }
}

class Cleanup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(win::makeFolderPath(folder_)); }
  test::TestFolder dir_;
  const std::string folder_ = "X:\\save\\2012\\04\\12\\";
};

TEST_F(Cleanup, ShortRecordingsGoWithTheirIndexes) {
  std::string small = folder_ + "a-1-1-20120412_100000-20120412_100500";
  std::string big = folder_ + "a-1-1-20120412_110000-20120412_110500";
  MakeFile(small + ".avi", 131072);
  MakeFile(small + ".idx", 10);
  MakeFile(big + ".avi", 131073);
  MakeFile(big + ".idx", 10);
  MakeFile("X:\\other.avi", 10);  // another folder: untouched
  EXPECT_EQ(DeleteShortRecordings(folder_ + "x.tmp"), 1);
  EXPECT_FALSE(Exists(small + ".avi"));
  EXPECT_FALSE(Exists(small + ".idx"));
  EXPECT_TRUE(Exists(big + ".avi"));
  EXPECT_TRUE(Exists(big + ".idx"));
  EXPECT_TRUE(Exists("X:\\other.avi"));
  EXPECT_EQ(DeleteShortRecordings(""), 0);
}

TEST_F(Cleanup, StrayTakesHeldByTheirWriterSurvive) {
  std::string live = folder_ + "b-1-2-20120412_100000";
  int fd = -1, idx = -1;
  ASSERT_EQ(win::openExclusiveWriter(live + ".tmp", win::CreateMode::CreateAlways, fd), 0u);
  ASSERT_EQ(win::openExclusiveWriter(live + ".idx", win::CreateMode::CreateAlways, idx), 0u);
  EXPECT_EQ(DeleteStrayTemporaryFiles(folder_ + "c-1-1-20120412_100000.tmp"), 0);
  EXPECT_TRUE(Exists(live + ".tmp"));
  EXPECT_TRUE(Exists(live + ".idx"));
  close(fd);
  close(idx);
}

TEST_F(Cleanup, StrayTakeNotHeldIsGivenItsFinalNameAgain) {
  std::string stray = folder_ + "b-1-2-20120412_100000";
  MakeFile(stray + ".tmp", 500000);
  MakeFile(stray + ".idx", 64);
  std::time_t mtime = LocalTime(2012, 4, 12, 10, 5, 0);
  // One conversion, not two clock reads that could straddle a second.
  fs::last_write_time(Native(stray + ".tmp"),
                      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(mtime)));
  EXPECT_EQ(DeleteStrayTemporaryFiles(stray + ".tmp"), 0);
  EXPECT_FALSE(Exists(stray + ".tmp"));
  EXPECT_TRUE(Exists(stray + "-20120412_100500.avi"));
  EXPECT_TRUE(Exists(stray + "-20120412_100500.idx"));
}

}  // namespace
}  // namespace mgr
