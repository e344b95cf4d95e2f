// The password prompt, the disk-full notice, the wait box, the indicator, the channel pop-up, the
// PTZ pad and the talk channel dialog, offscreen, driven by Qt Test mouse and keys; the counted
// dialogs' count restored however they close.
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "fake_dialog_host.h"
#include "manager/ui/channel_select_dlg.h"
#include "manager/ui/counted_dialog.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/hold_button.h"
#include "manager/ui/indicator_dlg.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/notice_dlg.h"
#include "manager/ui/password_dlg.h"
#include "manager/ui/please_wait_dlg.h"
#include "manager/ui/ptz_pad_dlg.h"
#include "manager/ui/talk_channel_dlg.h"
#include "manager/ui/text_button.h"
#include "modal_run.h"
#include "notify_recorder.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/keys.h"
#include "ui/message_loop.h"

namespace mgr {
namespace {

using namespace mgr::testing;

void Type(ui::Dialog& d, int id, const std::string& text) {
  auto* e = Inner<QLineEdit>(d.Item(id));
  e->clear();
  QTest::keyClicks(e, QString::fromStdString(text));
}

TEST(PasswordDlg, RefusalsByTableAndOnlyAnAcceptedPasswordEndsWithOk) {
  struct Row {
    std::string typed;
    int code;
    int asks;
    const char* box;  // the start of the box's text, "" none
  };
  const std::vector<Row> rows = {
      {"", -7, 0, "Input Password In Blank"},
      {std::string(13, 'a'), -7, 0, "Max. Password Length is 12"},
      {"abc", -7, 1, "Your Password must be 4 ~ 12"},
      {"wrongpw", -7, 1, "Invalid Password"},
      {"secret", ui::IDOK, 1, ""},
  };
  for (const Row& r : rows) {
    FakeStore::Reset();
    BoxRecorder boxes;
    CPasswordDlg d(nullptr, FakeStore::Table().IsAdmin);
    const int code = RunModal(d, [&] {
      EXPECT_EQ(GetOpenDialogCount(), 1);
      EXPECT_TRUE(Inner<QLineEdit>(d.Item(1000))->echoMode() == QLineEdit::Password);
      Type(d, 1000, r.typed);
      QTest::keyClick(Inner<QLineEdit>(d.Item(1000)), Qt::Key_Return);  // the default button
      if (!r.box[0]) return;
      EXPECT_EQ(d.GetItemText(1000), "");  // cleared for the next try
      EXPECT_TRUE(d.Item(1000)->HasFocus());
    });
    EXPECT_EQ(code, r.code) << r.typed;
    EXPECT_EQ(FakeStore::asks, r.asks) << r.typed;
    if (r.box[0]) {
      ASSERT_EQ(boxes.boxes.size(), 1u) << r.typed;
      EXPECT_EQ(boxes.boxes[0].rfind(r.box, 0), 0u) << boxes.boxes[0];
      EXPECT_EQ(boxes.captions[0], "QMX Manager");
      EXPECT_EQ(boxes.icons[0], ui::MB_ICONWARNING);
    }
    EXPECT_EQ(GetOpenDialogCount(), 0);
  }
}

TEST(PasswordDlg, CancelCloseBoxAltF4AndTheRestAfterThreeRefusals) {
  FakeStore::Reset();
  BoxRecorder boxes;
  {
    CPasswordDlg d(nullptr, FakeStore::Table().IsAdmin);
    EXPECT_EQ(RunModal(d,
                       [&] {
                         Type(d, 1000, "whatever");
                         Click(Inner<QPushButton>(d.Item(ui::IDCANCEL)));
                       }),
              ui::IDCANCEL);
  }
  {
    CPasswordDlg d(nullptr, FakeStore::Table().IsAdmin);
    EXPECT_EQ(RunModal(d,
                       [&] {
                         d.windowHandle()->close();  // the close box
                         QTest::keyClick(Inner<QLineEdit>(d.Item(1000)), Qt::Key_F4, Qt::AltModifier);
                         EXPECT_TRUE(d.isVisible());  // system commands are swallowed
                       }),
              -7);
  }
  ScopedManualClock clock(1000);
  {
    CPasswordDlg d(nullptr, FakeStore::Table().IsAdmin);
    RunModal(d, [&] {
      for (int i = 0; i < 3; ++i) {
        Type(d, 1000, "wrong" + std::to_string(i));
        d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
      }
      EXPECT_EQ(FakeStore::asks, 3);
      EXPECT_TRUE(d.IsResting());
      EXPECT_FALSE(d.Item(ui::IDOK)->isEnabled());
      Type(d, 1000, "secret");
      d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);  // Enter while resting
      EXPECT_EQ(FakeStore::asks, 3);
      clock.Advance(999);
      EXPECT_TRUE(d.IsResting());
      clock.Advance(1);
      EXPECT_FALSE(d.IsResting());
      Type(d, 1000, "wrong again");  // 11 characters: the store refuses it, the rest doubles
      d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
      clock.Advance(1999);
      EXPECT_TRUE(d.IsResting());
      clock.Advance(1);
      EXPECT_FALSE(d.IsResting());
    });
  }
  EXPECT_EQ(GetOpenDialogCount(), 0);
}

TEST(NoticeDlg, PictureAndTextBlinkEvery800MsUntilOkAndTheNextDiskFullOpensItAgain) {
  RecordingMainWindow main;
  main.window()->MoveWindow(100, 50, 1024, 768);
  ScopedManualClock clock(0);
  PartsFactory parts;
  parts.ShowNotice(main.window(), "Warning : Disk is full.");
  ASSERT_TRUE(parts.NoticeOpen());
  auto* notice = (ChildrenOf<CNoticeDlg>(main.window()).empty() ? nullptr : ChildrenOf<CNoticeDlg>(main.window())[0]);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetItemText(1170), "Warning : Disk is full.");
  EXPECT_EQ(notice->pos(), QPoint(670, 600));  // (570, 550) from the main window
  std::vector<bool> shown;
  for (int i = 0; i < 5; ++i) {
    shown.push_back(notice->PictureShown());
    clock.Advance(800);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
  parts.ShowNotice(main.window(), "again");  // one notice at a time
  EXPECT_EQ(ChildrenOf<CNoticeDlg>(main.window()).size(), 1u);
  notice->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0);
  EXPECT_FALSE(parts.NoticeOpen());
  EXPECT_FALSE(notice->Blink());
  parts.ShowNotice(main.window(), "second disk full");
  EXPECT_TRUE(parts.NoticeOpen());
  auto notices = ChildrenOf<CNoticeDlg>(main.window());
  ASSERT_EQ(notices.size(), 1u);  // the closed one was freed
  EXPECT_EQ(notices[0]->GetItemText(1170), "second disk full");
}

TEST(PleaseWaitDlg, ClosedEndsWithOneTimedOutWithTwoAndACloseBeforeItsLoopCounts) {
  ScopedManualClock clock(0);
  {
    CPleaseWaitDlg d(nullptr);
    std::string textAtEnd;
    EXPECT_EQ(RunModal(d,
                       [&] {
                         EXPECT_EQ(d.GetItemText(1075), "Please Wait...");
                         QTest::keyClick(&d, Qt::Key_Escape);  // no key ends it
                         QTest::keyClick(&d, Qt::Key_Return);
                         EXPECT_TRUE(d.isVisible());
                         clock.Advance(8499);
                         EXPECT_TRUE(d.isVisible());
                         clock.Advance(1);
                         textAtEnd = d.GetItemText(1075);
                         clock.Advance(10);
                       }),
              CPleaseWaitDlg::kTimedOut);
    EXPECT_EQ(textAtEnd, "Resolution Failed...");
  }
  {
    CPleaseWaitDlg d(nullptr);
    EXPECT_EQ(RunModal(d, [&] { d.Send(ui::WM_CLOSE); }), CPleaseWaitDlg::kClosed);
  }
  {
    // The new size arrived while the box was being made: the close sent then still ends it.
    class EarlyClose : public CPleaseWaitDlg {
     public:
      EarlyClose() : CPleaseWaitDlg(nullptr) {}

     protected:
      bool OnInitDialog() override {
        CPleaseWaitDlg::OnInitDialog();
        Send(ui::WM_CLOSE);
        return true;
      }
    } d;
    EXPECT_EQ(d.DoModal(), CPleaseWaitDlg::kClosed);
  }
  {
    PartsFactory parts;
    int code = 0;
    QTimer::singleShot(0, [&] { parts.ClosePleaseWait(); });
    code = parts.RunPleaseWait(nullptr);
    EXPECT_EQ(code, CPleaseWaitDlg::kClosed);
    EXPECT_FALSE(parts.PleaseWaitOpen());
  }
}

TEST(IndicatorDlg, ShownByTheCellAndHiddenByItsOwnTimer) {
  ScopedManualClock clock(0);
  ui::Window cell;
  cell.MoveWindow(0, 0, 179, 119);
  cell.show();
  CIndicatorDlg lamp(&cell);
  EXPECT_FALSE(lamp.isVisible());
  EXPECT_EQ(lamp.width(), 32);
  lamp.Show();
  EXPECT_TRUE(lamp.isVisible());
  lamp.HideLater();
  clock.Advance(1999);
  EXPECT_TRUE(lamp.isVisible());
  clock.Advance(1);
  EXPECT_FALSE(lamp.isVisible());
}

TEST(ChannelSelectDlg, SwitchingChannelsSendsAllOffFirstForItsOwnCell) {
  RecordingMainWindow main;
  ui::Window cell;
  cell.MoveWindow(0, 0, 400, 300);
  cell.show();
  CChannelSelectDlg popup(&cell, 5);
  popup.Place(true);
  EXPECT_EQ(popup.geometry(), QRect(400 - 148, 300 - 23, 148, 23));
  auto button = [&](int channel) { return Inner<QPushButton>(popup.Item(1149 + channel)); };
  popup.Place(false);
  popup.resize(420, 23);  // every button within reach of the mouse
  popup.ShowWindow(true);
  Click(button(3));
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, 1152, PackChannelPopupValue(5, 1)}}));
  EXPECT_EQ(popup.Label(), 3);
  Click(button(5));
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, 1166, PackChannelPopupValue(5, 0)},
                                              {WM_CTRL_CLICKED, 1154, PackChannelPopupValue(5, 1)}}));
  EXPECT_EQ(popup.IsChecked(1152), ui::BST_UNCHECKED);
  EXPECT_EQ(popup.IsChecked(1154), ui::BST_CHECKED);
  EXPECT_EQ(popup.Label(), 5);
  EXPECT_EQ(ChannelPopupView(PackChannelPopupValue(5, 1)), 5);
  EXPECT_EQ(ChannelPopupState(PackChannelPopupValue(5, 1)), 1);
  Click(button(5));  // unchecked again
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, 1154, PackChannelPopupValue(5, 0)}}));
  EXPECT_EQ(popup.Label(), 0);
  Click(button(2));
  main.Take();
  Click(Inner<QPushButton>(popup.Item(1166)));
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, 1166, PackChannelPopupValue(5, 1)}}));
  EXPECT_EQ(popup.IsChecked(1151), ui::BST_UNCHECKED);
  popup.SetQuiet(true);
  Click(Inner<QPushButton>(popup.Item(1166)));
  EXPECT_TRUE(main.Take().empty());
  // Enter and Escape end nothing, other keys hand the focus to the main window.
  popup.Send(ui::WM_KEYDOWN, ui::VK_ESCAPE, 0);
  EXPECT_FALSE(popup.IsDestroyed());
}

TEST(PtzPadDlg, HeldButtonsReportPressAndReleaseEscapeAndXEndWithOk) {
  RecordingMainWindow main;
  main.window()->MoveWindow(10, 20, 1024, 768);
  main.window()->show();
  {
    CPtzPadDlg pad(main.window(), false);
    const int code = RunModal(pad, [&] {
      EXPECT_EQ(pad.geometry(), QRect(10 + 779, 20 + 247, 164, 151));
      struct Row {
        int id;
        std::uint32_t move;
      };
      for (const Row& r : {Row{CPtzPadDlg::kLeft, PackPtzMove(-60, 0, 0)},
                           Row{CPtzPadDlg::kRight, PackPtzMove(60, 0, 0)}, Row{CPtzPadDlg::kUp, PackPtzMove(0, 60, 0)},
                           Row{CPtzPadDlg::kDown, PackPtzMove(0, -60, 0)}, Row{CPtzPadDlg::kEnter, PtzValue(60)}}) {
        CHoldButton* b = pad.Button(r.id);
        EXPECT_TRUE(b->IsMovement());
        Press(b);
        Release(b);
        EXPECT_EQ(main.Take(),
                  (std::vector<Notice>{{WM_CTRL_HOLD, static_cast<ui::WPARAM>(r.id), static_cast<ui::LPARAM>(r.move)},
                                       {WM_CTRL_CLICKED, static_cast<ui::WPARAM>(r.id), 0}}));
      }
      // A press that ends outside still stops once.
      CHoldButton* up = pad.Button(CPtzPadDlg::kUp);
      Press(up);
      QTest::mouseMove(up, QPoint(200, 200));
      QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(200, 200));
      const auto seen = main.Take();
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Notice& n) { return n.msg == WM_CTRL_CLICKED; }), 1);
      QTest::keyClick(&pad, Qt::Key_Return);  // the pad's OK does nothing
      EXPECT_TRUE(pad.isVisible());
      QTest::keyClick(&pad, Qt::Key_Escape);
    });
    EXPECT_EQ(code, ui::IDOK);
  }
  {
    CPtzPadDlg pad(main.window(), true);
    EXPECT_EQ(RunModal(pad, [&] { Click(pad.Button(CPtzPadDlg::kClose)); }), ui::IDOK);
  }
}

TEST(TalkChannelDlg, CellsOfTheDivisionModesAndTheirColours) {
  RecordingMainWindow main;
  main.window()->MoveWindow(0, 0, 1024, 768);
  main.window()->show();
  struct Row {
    int division;
    int cells;
  };
  for (const Row& r : {Row{1, 1}, Row{2, 4}, Row{3, 7}, Row{4, 9}, Row{5, 10}, Row{6, 13}, Row{7, 16}}) {
    TalkChannelSetup setup;
    setup.single = false;
    setup.talk.fill(true);
    setup.division = r.division;
    CTalkChannelDlg d(main.window(), setup);
    RunModal(d, [&] { EXPECT_EQ(d.ShownCells(), r.cells) << r.division; });
  }
  TalkChannelSetup setup;
  setup.single = true;
  setup.talk[1] = true;
  setup.division = 3;
  CTalkChannelDlg d(main.window(), setup);
  RunModal(d, [&] {
    EXPECT_EQ(d.IsChecked(CTalkChannelDlg::kSingle), ui::BST_CHECKED);
    EXPECT_FALSE(d.CellButton(0)->IsCellEnabled());
    Click(d.CellButton(0));
    EXPECT_TRUE(main.Take().empty());  // a disabled cell sends nothing
    Click(Inner<QAbstractButton>(d.Item(CTalkChannelDlg::kMulti)));
    EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, 6118, 0}}));
    EXPECT_FALSE(d.Single());
    EXPECT_TRUE(d.CellButton(0)->IsCellEnabled());
    Click(d.CellButton(0));
    auto seen = main.Take();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), (Notice{WM_CTRL_CLICKED, 6119, 0}));
    EXPECT_TRUE(d.Talk(0));
    EXPECT_TRUE(d.Talk(1));
    Click(d.CellButton(1));
    EXPECT_FALSE(d.Talk(1));
    Click(Inner<QAbstractButton>(d.Item(CTalkChannelDlg::kSingle)));
    EXPECT_EQ(main.Take().back(), (Notice{WM_CTRL_CLICKED, 6117, 0}));
    d.SetInfoText("Not Connected ...");
    EXPECT_EQ(d.GetItemText(CTalkChannelDlg::kInfo), "Not Connected ...");
    Click(Inner<QPushButton>(d.Item(ui::IDOK)));
  });
}

}  // namespace
}  // namespace mgr
