// The camera control panel offscreen: its place and pictures, the hold buttons (movements, one
// stop per start) and the sliders' speeds, the choosers' lists and what they report (quality
// apart from the bit rate), the tooltips, and the apply buttons on the view focused at click
// time through the dialog host.
#include <gtest/gtest.h>

#include "fake_dialog_host.h"
#include "manager/ui/camera_control_dlg.h"
#include "manager/ui/hold_button.h"
#include "manager/ui/image_radio_static.h"
#include "manager/ui/popup_list.h"
#include "manager/ui/popup_list_static.h"
#include "manager/ui/slider_wnd.h"
#include "modal_run.h"
#include "notify_recorder.h"
#include "ui/choice_controls.h"

namespace mgr {
namespace {

using namespace mgr::testing;

struct Panel {
  Panel() {
    main.window()->MoveWindow(0, 0, 1024, 768);
    main.window()->show();
    panel = new CCameraControlDlg(main.window(), &host);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main.window()));
  }
  RecordingMainWindow main;
  FakeMainState state;
  FakeDialogHost host;
  CCameraControlDlg* panel;
};

TEST(CameraPanel, PlacedUnderTheWallWithEveryControlAndItsTip) {
  Panel p;
  EXPECT_EQ(p.panel->geometry(), QRect(0, 590, 779, 177));
  EXPECT_TRUE(p.panel->isVisible());
  for (int id : {1020, 1021, 1022, 1023, 1024, 1025, 1052, 1050, 1036, 1070, 1071, 1041, 1042,
                 1043, 1044, 1045, 1046, 1048, 1049, 1051, 1055, 1100, 1097, 1098, 1099, 1102,
                 1533, 1061, 1215, 1060, 1074, 1066, 1080, 1081, 1082, 1094, 1095, 1096})
    EXPECT_NE(p.panel->Button(id), nullptr) << id;
  EXPECT_EQ(p.panel->ToolTipOf(1044), "Pan Left Camera!");
  EXPECT_EQ(p.panel->ToolTipOf(1060), "Set Bitrate");
  EXPECT_EQ(p.panel->ToolTipOf(1066), "Set Resolution");
  EXPECT_EQ(p.panel->ToolTipOf(1074), "Set Quality");
  EXPECT_EQ(p.panel->ToolTipOf(1080), "Current Speed : 60");
  EXPECT_EQ(p.panel->ChooserText(1060), "128K");
  EXPECT_EQ(p.panel->ChooserText(1074), "0");
  EXPECT_EQ(p.panel->ChooserText(1066), "1080P");
  EXPECT_EQ(p.panel->ItemAs<ui::ComboBox>(1094)->GetCount(), 255);
  EXPECT_EQ(p.panel->ItemAs<ui::ComboBox>(1095)->GetCount(), 8);
  EXPECT_EQ(p.panel->ItemAs<ui::ComboBox>(1096)->GetCount(), 4);
  for (int id : {1041, 1042, 1043, 1044, 1045, 1046, 1049, 1051})
    EXPECT_TRUE(p.panel->HoldButton(id)->IsMovement()) << id;
  EXPECT_FALSE(p.panel->HoldButton(1097)->IsMovement());
  p.panel->MarkLayoutButton(1022);
  EXPECT_EQ(p.panel->MarkedLayoutButton(), 1022);
  EXPECT_EQ(CImageRadioStatic::GroupSelection(), 1022);
}

TEST(CameraPanel, HoldButtonsCarryTheSliderSpeedsAndStopOnce) {
  Panel p;
  Press(p.panel->HoldButton(1044));
  Release(p.panel->HoldButton(1044));
  EXPECT_EQ(p.main.Take(), (std::vector<Notice>{{WM_CTRL_HOLD, 1044, static_cast<ui::LPARAM>(PackPtzMove(-60, 0, 0))},
                                                {WM_CTRL_CLICKED, 1044, 0}}));
  p.panel->SetSliderSpeed(1080, 127);
  EXPECT_EQ(p.panel->ToolTipOf(1080), "Current Speed : 127");
  Press(p.panel->HoldButton(1044));
  EXPECT_EQ(p.main.Take(), (std::vector<Notice>{{WM_CTRL_HOLD, 1044, 0x81}}));  // pan left at 127
  p.panel->HoldButton(1044)->EnableWindow(false);  // disabled while held: the stop still comes
  EXPECT_EQ(p.main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, 1044, 0}}));
  p.panel->SetSliderSpeed(1081, 20);
  EXPECT_EQ(p.panel->HoldButton(1051)->MoveValue(), PtzValue(-20));
  p.panel->SetSliderSpeed(1082, 5);
  EXPECT_EQ(p.panel->HoldButton(1041)->MoveValue(), PackPtzMove(0, 0, 5));
  // The key filter presses the buttons with mouse messages.
  p.panel->HoldButton(1043)->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, 0);
  p.panel->HoldButton(1043)->Send(ui::WM_LBUTTONUP, ui::MK_LBUTTON, 0);
  EXPECT_EQ(p.main.Take(), (std::vector<Notice>{{WM_CTRL_HOLD, 1043, static_cast<ui::LPARAM>(PackPtzMove(0, 127, 0))},
                                                {WM_CTRL_CLICKED, 1043, 0}}));
}

TEST(CameraPanel, ChoosersOpenTheirListsAndReportTheirChoices) {
  Panel p;
  struct Row {
    int chooser;
    int entry;
    ui::WPARAM id;
    ui::LPARAM value;
    const char* face;
  };
  for (const Row& r :
       {Row{1060, 8, 11024, 1500, "1.5M"}, Row{1074, 4, 11026, 50, "50"}, Row{1066, 4, 11025, 4, "D1"}}) {
    CPopupListStatic* chooser = p.panel->Chooser(r.chooser);
    Click(chooser);
    CPopupList* list = chooser->List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible()) << r.chooser;
    const QPoint below = chooser->mapToGlobal(QPoint(0, chooser->height()));
    EXPECT_EQ(list->ScreenRect().left, below.x());
    EXPECT_EQ(list->ScreenRect().top, below.y());
    list->SetCurSel(r.entry);
    list->Send(ui::WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(p.main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, r.id, r.value}})) << r.chooser;
    EXPECT_EQ(p.panel->ChooserText(r.chooser), r.face);
  }
  p.panel->SetChooserText(1060, "VBR");
  EXPECT_EQ(p.panel->ChooserText(1060), "VBR");
}

TEST(CameraPanel, ApplyButtonsSendOnTheFocusedViewByItsModel) {
  Panel p;
  CCamInfo cam;
  cam.m_modelNumber = 5;
  p.host.views[3].cam = &cam;
  p.host.views[3].state = 1;
  p.host.focused = 3;
  p.panel->ItemAs<ui::ComboBox>(1094)->SetCurSel(9);
  p.panel->ItemAs<ui::ComboBox>(1096)->SetCurSel(2);
  p.panel->ApplyCamCtl1021();
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"ctl 3 1 16388 0 0"}));  // 0x4004 first
  ASSERT_EQ(p.host.later.size(), 1u);
  EXPECT_EQ(p.host.later[0].first, 400);
  p.host.later[0].second();
  EXPECT_EQ(p.host.log.back(), "ctl 3 1 4129 10 1");  // 0x1021, entry 10
  p.host.log.clear();
  p.panel->ApplyCamCtl1020();
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"ctl 3 1 4128 10 1"}));  // no model-5 step
  p.host.log.clear();
  cam.m_modelNumber = 1;
  p.panel->ApplyCamCtl1061();
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"ctl 3 1 4193 3 1"}));
  p.host.log.clear();
  p.host.views[3].state = 2;  // only recording in the background: nothing
  p.panel->ApplyCamCtl1031();
  p.host.views[3].state = 0;
  p.panel->ApplyCamCtl1031();
  EXPECT_TRUE(p.host.log.empty());
}

TEST(CameraPanel, ManyPanelsComeAndGoWithTheirListsReleased) {
  RecordingMainWindow main;
  FakeMainState state;
  for (int i = 0; i < 30; ++i) {
    auto* panel = new CCameraControlDlg(main.window(), nullptr);
    Click(panel->Chooser(1060));
    delete panel;
  }
  EXPECT_TRUE(ChildrenOf<CPopupList>(main.window()).empty());
}

}  // namespace
}  // namespace mgr
