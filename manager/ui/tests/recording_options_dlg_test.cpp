// The recording options dialog offscreen: its layouts, the count, the weekday rows, refusals
// that keep the dialog open and the record as it was, the keys it ignores, what OK stores, the
// schedule list of all cameras and the pie of the chosen drive.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>

#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/pie_chart_ctrl.h"
#include "manager/ui/recording_options_dlg.h"
#include "manager/ui/recording_options_ids.h"
#include "notify_recorder.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/value_controls.h"

namespace mgr {
namespace {

using namespace recopt;

class RecordingPrompter : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned flags) override {
    boxes.push_back({text, caption, flags});
    return ui::IDOK;
  }
  struct Box {
    std::string text, caption;
    unsigned flags;
  };
  std::vector<Box> boxes;
};

class RecOptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    char t[] = "/tmp/mgr_recopt_XXXXXX";
    tmp_ = ::mkdtemp(t);
    std::filesystem::create_directories(tmp_ + "/prog");
    std::filesystem::create_directories(tmp_ + "/d");
    std::ofstream(tmp_ + "/prog/Drives.ini") << "[Folders]\nD=" << tmp_ << "/d\n";
    setenv("ZPT_PROGRAM_DIR", (tmp_ + "/prog").c_str(), 1);
    ui::SetPrompter(&prompter);
    cam.SetAlias("Yard");
  }
  void TearDown() override {
    ui::SetPrompter(nullptr);
    unsetenv("ZPT_PROGRAM_DIR");
    std::filesystem::remove_all(tmp_);
  }
  std::unique_ptr<CRecordingOptionsDlg> Open(bool schedule, bool existing, int channel = 0) {
    auto d = std::make_unique<CRecordingOptionsDlg>();
    d->SetCamera(&cam);
    d->SetChannel(channel);
    d->SetInitialDrive("D:\\");
    d->SetShowSchedule(schedule);
    d->SetExisting(existing);
    d->SetServerName("Yard");
    d->SetChannelName("CH #1");
    d->SetClock([] { return static_cast<std::time_t>(1780000000); });  // 2026-05-28 22:26:40 CEST
    EXPECT_TRUE(d->CreateModeless());
    return d;
  }
  static void Press(CRecordingOptionsDlg& d, int id) {
    d.Send(ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(id), ui::BN_CLICKED), 0);
  }
  static void Check(CRecordingOptionsDlg& d, int id, int state) {
    d.SetChecked(id, state);
    Press(d, id);
  }
  static void Pick(CRecordingOptionsDlg& d, int id, int index) {
    d.ItemAs<ui::ComboBox>(id)->SetCurSel(index);
    d.Send(ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(id), ui::CBN_SELCHANGE), 0);
  }

  testing::RecordingMainWindow main;
  testing::FakeMainState state;
  RecordingPrompter prompter;
  CCamInfo cam;
  std::string tmp_;
};

TEST_F(RecOptTest, LayoutsByTheOpenersFlags) {
  struct Case {
    bool schedule, existing;
    int height;
    bool okShown;
    const char* cancelText;
    int buttonsTop;
  } cases[] = {
      {true, false, 527, true, "Cancel", 475},
      {false, false, 300, true, "Cancel", 240},
      {true, true, 527, true, "Cancel", 475},
      {false, true, 300, false, "OK", 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.schedule) + std::to_string(c.existing));
    auto d = Open(c.schedule, c.existing);
    EXPECT_EQ(d->width(), 455);
    EXPECT_EQ(d->height(), c.height);
    EXPECT_EQ(d->Item(ui::IDOK)->isVisible(), c.okShown);
    EXPECT_EQ(d->GetItemText(ui::IDCANCEL), c.cancelText);
    EXPECT_EQ(d->Item(ui::IDCANCEL)->WindowRect().top, c.buttonsTop);
    EXPECT_EQ(d->Item(kDrivePicker)->isEnabled(), !c.existing);
    EXPECT_EQ(d->Item(kDioCheck)->isEnabled(), !c.existing);
    EXPECT_FALSE(d->Item(kFpsEdit)->isVisible());
    EXPECT_EQ(d->Item(kGroupSchedule)->isVisible(), c.schedule);
    EXPECT_EQ(d->Item(kRadioRange)->isEnabled(), !c.existing);
    EXPECT_EQ(GetOpenDialogCount(), 1);
    d->Destroy();
    EXPECT_EQ(GetOpenDialogCount(), 0);
  }
}

TEST_F(RecOptTest, WideningTwiceReturnsToTheNarrowDialog) {
  auto d = Open(true, false);
  EXPECT_EQ(d->GetItemText(kWidenButton), ">>>");
  Press(*d, kWidenButton);
  EXPECT_EQ(d->width(), 905);
  EXPECT_EQ(d->GetItemText(kWidenButton), "<<<");
  Press(*d, kWidenButton);
  EXPECT_EQ(d->width(), 455);
  EXPECT_EQ(d->height(), 527);
  EXPECT_EQ(d->GetItemText(kWidenButton), ">>>");
}

TEST_F(RecOptTest, WeekdayRowsDurationsAndTheEndOfTheDay) {
  auto d = Open(true, false);
  EXPECT_EQ(d->GetItemText(kDayDuration + 2), "24 Hours Recording");
  Check(*d, kRadioWeekdays, 1);
  EXPECT_TRUE(d->Item(kDayCheck)->isVisible());
  EXPECT_FALSE(d->Item(kStartDate)->isVisible());
  EXPECT_FALSE(d->Item(kDayFinishHour + 2)->isEnabled());
  Check(*d, kDayCheck + 2, 1);
  EXPECT_TRUE(d->Item(kDayFinishHour + 2)->isEnabled());
  Pick(*d, kDayFinishHour + 2, 24);
  EXPECT_EQ(d->ItemAs<ui::ComboBox>(kDayFinishHalf + 2)->GetCount(), 1);  // "30" gone at hour 24
  EXPECT_EQ(d->GetItemText(kDayDuration + 2), "24.0 Hours Recording");    // 00:00 to 23:59
  Pick(*d, kDayFinishHour + 2, 10);
  EXPECT_EQ(d->ItemAs<ui::ComboBox>(kDayFinishHalf + 2)->GetCount(), 2);
  Pick(*d, kDayFinishHalf + 2, 1);
  EXPECT_EQ(d->GetItemText(kDayDuration + 2), "10.5 Hours Recording");
  Check(*d, kDayCheck + 2, 0);
  EXPECT_FALSE(d->Item(kDayStartHour + 2)->isEnabled());
}

TEST_F(RecOptTest, ARefusedDayKeepsTheDialogOpenAndTheRecordAsItWas) {
  cam.m_dayMasks[0][0] = 0x01;
  cam.m_timeStart[0][0] = 1779000000;
  const CCamInfo before = cam;
  auto d = Open(true, false);
  Check(*d, kRadioWeekdays, 1);
  Check(*d, kDayCheck + 0, 1);
  Pick(*d, kDayStartHour + 0, 8);
  Pick(*d, kDayFinishHour + 0, 9);
  Check(*d, kDayCheck + 4, 1);  // Friday: 00:00 to 00:00
  Press(*d, ui::IDOK);
  EXPECT_FALSE(d->IsDestroyed());
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "Fri. Finish time and Fri. Start time are overlapped or same.");
  EXPECT_EQ(prompter.boxes[0].caption, "ERROR");
  EXPECT_EQ(cam.m_timeStart[0][0], before.m_timeStart[0][0]);  // Monday not half-written
  EXPECT_EQ(cam.m_dayMasks[0][0], before.m_dayMasks[0][0]);
  // No day at all.
  for (int day : {0, 4}) Check(*d, kDayCheck + day, 0);
  Press(*d, ui::IDOK);
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_EQ(prompter.boxes[1].text, "At least, check a day of week.");
  // A range of no length.
  Check(*d, kRadioRange, 1);
  Pick(*d, kFinishHour, d->ItemAs<ui::ComboBox>(kStartHour)->GetCurSel());
  Pick(*d, kFinishMinute, d->ItemAs<ui::ComboBox>(kStartMinute)->GetCurSel());
  Press(*d, ui::IDOK);
  ASSERT_EQ(prompter.boxes.size(), 3u);
  EXPECT_EQ(prompter.boxes[2].text, "Invalid Start, Finish Time. Take a look at carefully once more");
  EXPECT_EQ(prompter.boxes[2].flags & ui::MB_ICONERROR, ui::MB_ICONERROR);
  EXPECT_FALSE(d->IsDestroyed());
  EXPECT_EQ(GetOpenDialogCount(), 1);
}

TEST_F(RecOptTest, EnterEscapeAndF4NeitherConfirmNorCancel) {
  auto d = Open(true, false);
  for (unsigned vk : {ui::VK_RETURN, ui::VK_ESCAPE, ui::VK_F1 + 3}) {
    d->Send(ui::WM_KEYDOWN, vk, 0);
    QTest::keyClick(d.get(), vk == ui::VK_RETURN ? Qt::Key_Return : vk == ui::VK_ESCAPE ? Qt::Key_Escape : Qt::Key_F4);
  }
  EXPECT_FALSE(d->IsDestroyed());
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(RecOptTest, OkStoresTheOptionsAndTheWeeklyWindows) {
  auto d = Open(true, false, 2);
  Check(*d, kDioCheck, 1);
  EXPECT_TRUE(d->Item(kDioEdit)->isEnabled());
  d->SetItemText(kDioEdit, "300");
  Check(*d, kMotionCheck, 1);
  d->SetItemText(kMotionEdit, "7");
  Check(*d, kRadioWeekdays, 1);
  Check(*d, kDayCheck + 6, 1);
  Pick(*d, kDayStartHour + 6, 22);
  Pick(*d, kDayFinishHour + 6, 24);
  Press(*d, ui::IDOK);
  EXPECT_TRUE(d->IsDestroyed());
  EXPECT_TRUE(prompter.boxes.empty());
  EXPECT_STREQ(cam.m_saveDrive[2], "D:\\");
  EXPECT_EQ(cam.m_inputEvent[2], 1);
  EXPECT_EQ(cam.m_inputPostRec[2], 50);
  EXPECT_EQ(cam.m_motionPostRec[2], 7);
  EXPECT_EQ(cam.m_dayMasks[2][0], 0x40);
  EXPECT_EQ(cam.m_timeFinish[2][6] - cam.m_timeStart[2][6], 2 * 3600 - 30);
  EXPECT_EQ(GetOpenDialogCount(), 0);
}

TEST_F(RecOptTest, TheScheduleListShowsEveryReservedChannelOfTheCameraSlots) {
  CCamInfo gate;
  gate.SetAlias("Gate");
  gate.m_reserved[1] = 1;
  gate.m_displayFlag[1] = 1;
  gate.m_saveFlag[1] = 1;
  gate.m_dayMasks[1][0] = 0x03;
  CCamInfo yard;
  yard.SetAlias("Yard");
  yard.m_reserved[0] = 1;
  state.cameras = {&gate, nullptr, &yard};
  state.weekdayBit = 0x02;
  auto d = Open(true, false);
  Press(*d, kWidenButton);
  auto* list = d->ItemAs<ui::ReportList>(kScheduleList);
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemText(0, 0), "Gate");
  EXPECT_EQ(list->GetItemText(0, 1), "CH #2");
  EXPECT_EQ(list->GetItemText(0, 2), "MON");
  EXPECT_EQ(list->GetItemText(2, 0), "Yard");
  EXPECT_EQ(list->GetItemText(2, 4), "24Hrs");
  Press(*d, kWidenButton);
  Press(*d, kWidenButton);
  EXPECT_EQ(list->GetItemCount(), 3);  // refilled, not added to
}

TEST_F(RecOptTest, ThePieShowsTheChosenDrive) {
  auto d = Open(true, false);
  auto* pie = d->ItemAs<CPieChartCtrl>(kPieChart);
  ASSERT_NE(pie, nullptr);
  ASSERT_EQ(pie->Slices().size(), 2u);
  EXPECT_EQ(pie->Slices()[0]->span + pie->Slices()[1]->span, 360);
  EXPECT_NE(pie->Title().find("Available"), std::string::npos);
  EXPECT_EQ(d->ItemAs<CDriveComboBoxEx>(kDrivePicker)->GetDrive(), "D:\\");
}

}  // namespace
}  // namespace mgr
