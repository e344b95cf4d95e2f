// The library's dialog offscreen, by mode: sizes, panes and what OK writes; typed values
// corrected with one box; view-only; an OK left alone changes no byte; the overview list.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "recoptions/dialog_ids.h"
#include "recoptions/option_pane.h"
#include "recoptions/save_dialog.h"
#include "recoptions/schedule_pane.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/text_controls.h"

namespace recopt {
namespace {

class Boxes : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned) override {
    shown.push_back(caption + ": " + text);
    return ui::IDOK;
  }
  std::vector<std::string> shown;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    char t[] = "/tmp/zptdll_dlg_XXXXXX";
    dir_ = mkdtemp(t);
    std::filesystem::create_directories(dir_ + "/d");
    std::ofstream(dir_ + "/Drives.ini") << "[Folders]\nC=" << dir_ << "/d\n";
    setenv("ZPT_PROGRAM_DIR", dir_.c_str(), 1);
    ui::SetPrompter(&boxes);
    SaveScheduleRecord r;
    r.option.cameraName = "Yard";
    r.option.channelName = "CH #1";
    r.option.driveRoot = "C:\\";
    r.option.fps = 15;
    r.option.eventFlags = 0x01;
    r.option.dioSeconds = 0;
    r.option.motionSeconds = 9;
    r.weekdayMode = 1;
    r.weekdayMask = 0x02;
    r.start[1] = {22, 0};
    r.finish[1] = {2, 0};
    record_.assign(kScheduleRecordBytes, 0);
    WriteScheduleRecord(r, record_.data());
    for (std::size_t i = 389; i < kScheduleRecordBytes; ++i) record_[i] = static_cast<std::uint8_t>(i);
  }
  void TearDown() override {
    ui::SetPrompter(nullptr);
    unsetenv("ZPT_PROGRAM_DIR");
    std::filesystem::remove_all(dir_);
  }
  std::unique_ptr<CSaveDialog> Open(unsigned mode, bool viewOnly, std::vector<CamOverview> cams = {}) {
    auto d = std::make_unique<CSaveDialog>(mode, viewOnly, texts, std::move(cams));
    d->SetRecord(record_.data());
    d->SetClock([] { return static_cast<std::time_t>(1780000000); });
    EXPECT_TRUE(d->CreateModeless());
    return d;
  }
  template <class T>
  static T* Find(ui::Window& root, int id) {
    for (QObject* o : root.findChildren<QObject*>())
      if (auto* w = dynamic_cast<T*>(o); w && w->id() == id) return w;
    return nullptr;
  }
  std::string dir_;
  Boxes boxes;
  DllLanguageTable texts;
  std::vector<std::uint8_t> record_;
};

TEST_F(DialogTest, SizesAndPanesByMode) {
  struct Case {
    unsigned mode;
    int width, height;
    bool schedule, manual, fps;
  } cases[] = {
      {0, 453, 298, false, false, true},  {1, 454, 460, false, true, true},  {2, 455, 522, true, false, true},
      {3, 453, 298, false, false, false}, {4, 455, 522, true, false, false}, {9, 455, 522, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto d = Open(c.mode, false);
    EXPECT_EQ(d->width(), c.width);
    EXPECT_EQ(d->height(), c.height);
    EXPECT_EQ(Find<CSchedulePane>(*d, kSchedulePaneId) != nullptr, c.schedule);
    EXPECT_EQ(Find<ui::Dialog>(*d, kManualPaneId) != nullptr, c.manual);
    ui::Window* fps = Find<ui::EditBox>(*d, kFpsEdit);
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->isVisible(), c.fps);
    EXPECT_TRUE(d->Item(ui::IDOK)->isVisible());
  }
}

TEST_F(DialogTest, ViewOnlyDisablesEveryInputAndShowsOkOnlyWithTheSchedule) {
  for (unsigned mode : {0u, 1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(mode);
    auto d = Open(mode, true);
    EXPECT_EQ(d->Item(ui::IDOK)->isVisible(), mode == 2 || mode == 4);
    EXPECT_FALSE(Find<ui::EditBox>(*d, kFpsEdit)->isEnabled());
    EXPECT_FALSE(Find<ui::CheckBox>(*d, kMotionCheck)->isEnabled());
    EXPECT_FALSE(Find<ui::ComboBox>(*d, kPicker)->isEnabled());
    // The record's seconds show (0 as 1).
    EXPECT_EQ(Find<ui::EditBox>(*d, kDioEdit)->Text(), "1");
    EXPECT_EQ(Find<ui::EditBox>(*d, kMotionEdit)->Text(), "9");
    if (mode == 2) {
      EXPECT_FALSE(Find<ui::CheckBox>(*d, kDayCheck + 1)->isEnabled());
      d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
      EXPECT_TRUE(d->IsDestroyed());
    }
  }
}

TEST_F(DialogTest, AnOkLeftAloneChangesNoByte) {
  for (unsigned mode : {0u, 2u, 3u, 4u}) {
    SCOPED_TRACE(mode);
    auto d = Open(mode, false);
    d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
    ASSERT_TRUE(d->IsDestroyed()) << (boxes.shown.empty() ? "" : boxes.shown.back());
    std::vector<std::uint8_t> expected = record_;
    if (mode == 2 || mode == 4) {
      expected[204] = 1;      // the schedule modes always mark manual saving off
      expected[380 + 1] = 1;  // Tuesday runs past midnight: its flag and Wednesday's carried finish
      expected[324 + 8 * 2] = 2;
    }
    EXPECT_EQ(d->Record(), expected);
  }
}

TEST_F(DialogTest, TypingFortyFiveFramesGivesOneWarningAndThirty) {
  auto d = Open(0, false);
  auto* fps = Find<ui::EditBox>(*d, kFpsEdit);
  fps->inner()->setFocus();
  QTest::keyClick(fps->inner(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(fps->inner(), "45");
  EXPECT_EQ(fps->Text(), "30");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "Warning: FPS value must be LESS than 30");
  auto* secs = Find<ui::EditBox>(*d, kMotionEdit);
  boxes.shown.clear();
  QTest::keyClick(secs->inner(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(secs->inner(), "25");
  EXPECT_EQ(secs->Text(), "20");
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Warning: Seconds value must be LESS than 20"});
  // Enter in the option pane neither confirms nor cancels.
  QTest::keyClick(secs->inner(), Qt::Key_Return);
  QTest::keyClick(secs->inner(), Qt::Key_Escape);
  EXPECT_FALSE(d->IsDestroyed());
  d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
  const SaveScheduleRecord r = ReadScheduleRecord(d->Record().data());
  EXPECT_EQ(r.option.fps, 30);
  EXPECT_EQ(r.option.motionSeconds, 20);
  EXPECT_EQ(r.option.dioSeconds, 0);  // not edited: kept
}

TEST_F(DialogTest, AnOverlapOfTheCarriedWindowKeepsTheDialogOpen) {
  auto d = Open(2, false);
  auto* pane = Find<CSchedulePane>(*d, kSchedulePaneId);
  pane->SetChecked(kDayCheck + 2, 1);
  pane->Send(ui::WM_COMMAND, ui::MakeWParam(kDayCheck + 2, ui::BN_CLICKED), 0);
  pane->ItemAs<ui::ComboBox>(kDayStartHour + 2)->SetCurSel(1);  // Wednesday from 01:00
  pane->ItemAs<ui::ComboBox>(kDayFinishHour + 2)->SetCurSel(5);
  d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
  EXPECT_FALSE(d->IsDestroyed());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "Error: Tue. Finish time and Wed. Start time overlapped.");
  EXPECT_EQ(d->Record(), record_);
  EXPECT_EQ(pane->GetItemText(kDayDuring + 1), "during 4.0Hrs");
}

TEST_F(DialogTest, WideningShowsTheOverviewOfAllCameras) {
  CamOverview cam;
  cam.deviceName = "Gate";
  cam.channels[0].reserved = 1;
  cam.channels[0].displayed = 1;
  cam.channels[0].weekdayMask = 0x41;
  cam.channels[0].start[6] = 1780000000;
  cam.channels[0].finish[6] = 1780000000 - 7200;  // past midnight
  cam.channels[1].reserved = 1;
  auto d = Open(2, false, {cam});
  auto* pane = Find<CSchedulePane>(*d, kSchedulePaneId);
  pane->Send(ui::WM_COMMAND, ui::MakeWParam(kWidenButton, ui::BN_CLICKED), 0);
  EXPECT_EQ(d->width(), 905);
  EXPECT_EQ(d->height(), 522);
  auto* list = d->ItemAs<ui::ReportList>(kOverviewList);
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemText(0, 2), "MON");
  EXPECT_EQ(list->GetItemText(1, 2), "SUN");
  EXPECT_EQ(list->GetItemText(1, 4), "22.0Hrs");
  EXPECT_EQ(list->GetItemText(2, 4), "24Hrs");
  pane->Send(ui::WM_COMMAND, ui::MakeWParam(kWidenButton, ui::BN_CLICKED), 0);
  EXPECT_EQ(d->width(), 455);
}

}  // namespace
}  // namespace recopt
