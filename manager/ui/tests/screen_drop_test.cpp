// The view-wall drop target offscreen: drops on the device tree take the view off the wall,
// finalise its recording (a writer that lets go of its files a little after Stop), keep the
// recording with RECORD_MODE 1, and refuse everything else; the window under a point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "manager/core/cam_info.h"
#include "manager/core/recording_name.h"
#include "manager/ui/screen_drop_target.h"
#include "notify_recorder.h"
#include "ui/message_loop.h"
#include "ui/tree_view.h"
#include "win/drive_map.h"
#include "win/file_rules.h"

namespace mgr {
namespace {

// A view whose writer keeps its files locked until a moment after Stop, as a recorder thread
// that is still closing them.
class SlowWriterCell : public RecordingCell {
 public:
  SlowWriterCell(int view, CCamInfo* cam) : view_(view), cam_(cam) {}
  ~SlowWriterCell() override { Close(); }
  int ViewNumber() const override { return view_; }
  int State() const override { return state_; }
  CCamInfo* Camera() const override { return cam_; }
  int ChannelProperty() const override { return channelProperty; }
  bool SuddenSave() const override { return false; }
  void SetSuddenSave(bool) override {}
  void SetEnableDIOEvent(bool) override {}
  void SetEnableMotionEvent(bool) override {}
  void SetDIOEventPostRecSec(int) override {}
  void SetMotionEventPostRecSec(int) override {}
  void SelectChannel(int) override {}
  bool PreviewCapture(const std::string& name) override {
    const std::string base = name.substr(0, name.size() - 4);
    if (win::openExclusiveWriter(base + ".tmp", win::CreateMode::CreateAlways, fd_) != 0) return false;
    if (win::openExclusiveWriter(base + ".idx", win::CreateMode::CreateAlways, idx_) != 0) return false;
    const std::string data(200000, 'v');
    if (write(fd_, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return false;
    state_ = kCellPreviewCapture;
    return true;
  }
  bool Capture(const std::string& n) override { return PreviewCapture(n); }
  bool Preview() override { return true; }
  bool Stop() override {
    ++stops;
    state_ = kCellIdle;
    QTimer::singleShot(closeAfterMs, &guard_, [this] { Close(); });  // not after the cell is gone
    return true;
  }
  void SetListenAudioVolume(int) override {}
  void Close() {
    if (fd_ >= 0) close(fd_);
    if (idx_ >= 0) close(idx_);
    fd_ = idx_ = -1;
  }
  int channelProperty = 1;
  int closeAfterMs = 20;
  int stops = 0;

 private:
  int view_;
  CCamInfo* cam_;
  int state_ = kCellPreview;
  int fd_ = -1, idx_ = -1;
  QObject guard_;
};

class Host : public ViewWallHost {
 public:
  std::string SaveFolder() const override { return "save"; }
  void SetViewAudio(int view, bool on) override {
    log.push_back("audio " + std::to_string(view) + (on ? " on" : " off"));
  }
  void StopListenAudio() override { log.push_back("listen off"); }
  void StartTalkBack(CCamInfo* cam) override { log.push_back(cam ? "talk on" : "talk off"); }
  void DetachCamera(RecordingCell& v) override { log.push_back("detach " + std::to_string(v.ViewNumber())); }
  void DropReservation(int view) override { log.push_back("release " + std::to_string(view)); }
  void SetTreeImage(CCamInfo&, int ch, int image) override {
    log.push_back("tree " + std::to_string(ch) + " " + std::to_string(image));
  }
  void SetFocusView(int view) override { log.push_back("select " + std::to_string(view)); }
  bool PumpMessages() override {
    QApplication::processEvents();
    return true;
  }
  std::time_t Now() override { return now; }
  std::vector<std::string> log;
  std::time_t now = 1767225600;  // 2026-01-01 00:00 UTC
};

class DropTest : public ::testing::Test {
 public:
  void SetUp() override {
    char t[] = "/tmp/mgr_drop_XXXXXX";
    tmp_ = ::mkdtemp(t);
    std::filesystem::create_directories(tmp_ + "/prog");
    std::filesystem::create_directories(tmp_ + "/d");
    std::ofstream(tmp_ + "/prog/Drives.ini") << "[Folders]\nD=" << tmp_ << "/d\n";
    setenv("ZPT_PROGRAM_DIR", (tmp_ + "/prog").c_str(), 1);
    setenv("TZ", "UTC", 1);
    tzset();
    main.MoveWindow(100, 100, 600, 400);
    tree = new ui::TreeView(&main, 1042);
    tree->MoveWindow(0, 0, 150, 400);
    wall = new ui::Window(&main, 1900);
    wall->MoveWindow(160, 0, 440, 400);
    main.show();
    cam.SetAlias("Yard");
    cam.SetAddress("127.0.0.1");
    cam.SetPort(1852);
    cam.SetChannel(4);
    std::strcpy(cam.m_saveDrive[2], "D:\\");
    cam.m_viewIndex[2] = 5;
    cam.m_displayFlag[2] = 1;
    cam.m_saveFlag[2] = 1;
    cam.m_motionEvent[2] = 1;
    cam.m_reserved[2] = 1;
    cam.m_dayMasks[2][0] = cam.m_dayMasks[2][1] = 0x7F;
    state.audio = true;
    state.drag = {&cell, true, false};
  }
  void TearDown() override {
    unsetenv("ZPT_PROGRAM_DIR");
    std::filesystem::remove_all(tmp_);
  }
  ui::Point OnTree() const { return {40, 200}; }
  ui::Point OnWall() const { return {300, 200}; }

  std::string tmp_;
  testing::FakeMainState state;
  Host host;
  CCamInfo cam;
  SlowWriterCell cell{5, &cam};
  SlowWriterCell recorder{21, &cam};
  ui::Window main;
  ui::TreeView* tree = nullptr;
  ui::Window* wall = nullptr;
  CScreenDropTarget target{state, host, [this] { return tree; }};
};

TEST_F(DropTest, ARecordingViewDroppedOnTheTreeEndsWithAFinalPairNamedAtTheDrop) {
  const std::string base = cam.MakeSavePath(nullptr, "save", 2, kNewRecordingPath, host.now - 600);
  ASSERT_TRUE(cell.PreviewCapture(base + ".tmp"));
  EXPECT_EQ(target.OnDragOver(), ui::DROPEFFECT_COPY);
  EXPECT_EQ(target.OnDrop(&main, OnTree()), 1);
  std::string native;
  ASSERT_EQ(win::drives()->toNative(RecordingFileName(base, host.now, ".avi"), native), win::ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(native)) << native;
  ASSERT_EQ(win::drives()->toNative(RecordingFileName(base, host.now, ".idx"), native), win::ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(native));
  ASSERT_EQ(win::drives()->toNative(base + ".tmp", native), win::ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(native));
  EXPECT_EQ(cam.m_displayFlag[2], 0);
  EXPECT_EQ(cam.m_saveFlag[2], 0);
  EXPECT_EQ(cam.m_motionEvent[2], 0);
  EXPECT_EQ(cam.m_viewIndex[2], -1);
  EXPECT_EQ(cam.m_reserved[2], 0);
  EXPECT_EQ(cam.m_dayMasks[2][0] | cam.m_dayMasks[2][1], 0);
  EXPECT_EQ(state.drag.sourceView, nullptr);
  EXPECT_EQ(host.log, (std::vector<std::string>{"release 5", "detach 5", "audio 5 off", "talk off", "listen off",
                                                "tree 2 1", "select 5"}));
  EXPECT_EQ(cell.stops, 2);
}

TEST_F(DropTest, RecordModeOneKeepsTheRecordingFlags) {
  state.recordMode = 1;
  state.audio = false;
  EXPECT_EQ(target.OnDrop(&main, OnTree()), 1);
  EXPECT_EQ(cam.m_saveFlag[2], 1);
  EXPECT_EQ(cam.m_motionEvent[2], 1);
  EXPECT_EQ(cam.m_displayFlag[2], 0);
  EXPECT_EQ(host.log, (std::vector<std::string>{"release 5", "detach 5", "tree 2 1", "select 5"}));
}

TEST_F(DropTest, DropsThatChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(DropTest&)> arrange;
    bool onTree;
  } cases[] = {
      {"on the view wall itself", [](DropTest&) {}, false},
      {"no drag source", [](DropTest& t) { t.state.drag.sourceView = nullptr; }, true},
      {"the drag came from the tree", [](DropTest& t) { t.state.drag.pressOnTree = true; }, true},
      {"the press was not on a view", [](DropTest& t) { t.state.drag.pressOnView = false; }, true},
      {"a hidden recorder", [](DropTest& t) { t.state.drag.sourceView = &t.recorder; }, true},
      {"a channel that cannot be told",
       [](DropTest& t) {
         t.cam.m_viewIndex[2] = -1;
         t.cell.channelProperty = 0;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.drag = {&cell, true, false};
    cam.m_viewIndex[2] = 5;
    cell.channelProperty = 1;
    c.arrange(*this);
    EXPECT_EQ(target.OnDrop(&main, c.onTree ? OnTree() : OnWall()), 0);
    EXPECT_EQ(cam.m_displayFlag[2], 1);
    EXPECT_EQ(cam.m_reserved[2], 1);
    EXPECT_TRUE(host.log.empty());
  }
}

TEST_F(DropTest, TheChannelByItsPropertyWhenNoViewIndexNamesTheView) {
  cam.m_viewIndex[2] = -1;
  cam.m_displayFlag[1] = 1;
  cell.channelProperty = 2;  // channel index 1
  EXPECT_EQ(target.OnDrop(&main, OnTree()), 1);
  EXPECT_EQ(cam.m_displayFlag[1], 0);
  EXPECT_EQ(cam.m_displayFlag[2], 1);
  EXPECT_EQ(cam.m_displayFlag[0], 0);
}

TEST_F(DropTest, WindowUnderAPointTakesTheSmallestSiblingAndHiddenOnes) {
  EXPECT_EQ(WindowUnderPoint(main.ClientToScreen({40, 200})), tree);
  EXPECT_EQ(WindowUnderPoint(main.ClientToScreen({300, 200})), wall);
  auto* small = new ui::Window(&main, 7);
  small->MoveWindow(250, 150, 100, 100);
  small->ShowWindow(false);  // hidden ones count
  EXPECT_EQ(WindowUnderPoint(main.ClientToScreen({300, 200})), small);
  EXPECT_EQ(WindowUnderPoint(main.ClientToScreen({350, 250})), small);  // its edges included
  EXPECT_EQ(WindowUnderPoint(main.ClientToScreen({155, 10})), &main);   // between the children
  EXPECT_EQ(WindowUnderPoint({5000, 5000}), nullptr);
}

}  // namespace
}  // namespace mgr
