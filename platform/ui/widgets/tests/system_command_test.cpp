// What the manager's dialogs need of windows: a dialog ended during its initialisation, the
// window system's close box, Alt+F4 and minimise as system commands a window may swallow or
// forward, window icons, the focused window, fonts set on controls, edits selected and
// scrolled, push-like check buttons.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "ui/buttons.h"
#include "ui/dialog.h"
#include "ui/font.h"
#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/text_controls.h"
#include "ui/window_icon.h"
#include "ui/window_state.h"

namespace ui {
namespace {

DialogTemplate Small(std::vector<ControlSpec> controls = {}) {
  DialogTemplate t{"Small", 200, 120, std::move(controls)};
  t.controls.push_back({IDOK, ControlKind::Button, Rect::FromXYWH(10, 80, 60, 24), "OK", BS_DEFPUSHBUTTON});
  t.controls.push_back({IDCANCEL, ControlKind::Button, Rect::FromXYWH(80, 80, 60, 24), "Cancel"});
  return t;
}

// A dialog whose system commands are swallowed, forwarded to a window, or left to the default.
class CommandDialog : public Dialog {
 public:
  enum class Mode { Default, Swallow, Forward };
  explicit CommandDialog(Mode mode, std::vector<ControlSpec> controls = {})
      : Dialog(Small(std::move(controls))), mode_(mode) {}
  std::vector<WPARAM> commands;
  Window* forwardTo = nullptr;
  int endInInit = 0;

 protected:
  bool OnInitDialog() override {
    if (endInInit) EndDialog(endInInit);
    return true;
  }
  void OnSysCommand(WPARAM c) override {
    commands.push_back(c & 0xFFF0);
    if (mode_ == Mode::Default) Dialog::OnSysCommand(c);
    if (mode_ == Mode::Forward && forwardTo) forwardTo->Send(WM_SYSCOMMAND, c, 0);
  }

 private:
  Mode mode_;
};

class CommandSink : public Window {
 public:
  std::vector<WPARAM> commands;

 protected:
  void OnSysCommand(WPARAM c) override { commands.push_back(c & 0xFFF0); }
};

// Runs the dialog modally; `during` runs once the loop is going, then the dialog is cancelled
// if it is still open.
int RunModal(Dialog& d, std::function<void()> during) {
  QTimer::singleShot(0, [&d, during] {
    if (QTest::qWaitForWindowExposed(&d) && during) during();
    if (d.IsModalRunning() && d.isVisible()) d.EndDialog(77);
  });
  return d.DoModal();
}

TEST(SystemCommands, EndDialogDuringInitialisationEndsTheModalRunWithItsCode) {
  CommandDialog d(CommandDialog::Mode::Default);
  d.endInInit = 5;
  bool loopRan = false;
  QTimer::singleShot(0, [&] { loopRan = true; });
  EXPECT_EQ(d.DoModal(), 5);
  EXPECT_TRUE(d.IsDestroyed());
  EXPECT_FALSE(d.isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(loopRan);  // the timer ran after DoModal returned, not inside a loop of its own
  // A dialog ended so, shown again, is refused like any destroyed one.
  EXPECT_EQ(d.DoModal(), -1);
}

TEST(SystemCommands, TheCloseBoxIsASystemCommandTheDialogMaySwallow) {
  struct Row {
    CommandDialog::Mode mode;
    int code;  // what DoModal gives
  };
  for (const Row& row : {Row{CommandDialog::Mode::Default, IDCANCEL}, Row{CommandDialog::Mode::Swallow, 77}}) {
    CommandDialog d(row.mode);
    const int code = RunModal(d, [&] { d.windowHandle()->close(); });  // as the window system does
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(d.commands, (std::vector<WPARAM>{SC_CLOSE}));
  }
}

TEST(SystemCommands, AltF4AsksTheTopLevelWindowAndMayBeForwarded) {
  CommandSink parent;
  parent.MoveWindow(0, 0, 400, 300);
  parent.show();
  CommandDialog d(CommandDialog::Mode::Forward, {{1001, ControlKind::Edit, Rect::FromXYWH(10, 10, 100, 22), "x"}});
  d.forwardTo = &parent;
  const int code = RunModal(d, [&] {
    QApplication::setActiveWindow(&d);
    d.Item(1001)->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
  });
  EXPECT_EQ(code, 77);  // forwarded, not closed
  EXPECT_EQ(d.commands, (std::vector<WPARAM>{SC_CLOSE}));
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{SC_CLOSE}));
  // F4 alone is a plain key.
  CommandDialog plain(CommandDialog::Mode::Default);
  RunModal(plain, [&] { QTest::keyClick(&plain, Qt::Key_F4); });
  EXPECT_TRUE(plain.commands.empty());
}

TEST(SystemCommands, AMinimiseByTheWindowSystemIsUndoneWhenSwallowed) {
  for (auto mode : {CommandDialog::Mode::Default, CommandDialog::Mode::Swallow}) {
    CommandDialog d(mode);
    d.CreateModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.windowHandle()->setWindowStates(Qt::WindowMinimized);  // as the window system reports it
    QApplication::processEvents();
    EXPECT_EQ(d.commands, (std::vector<WPARAM>{SC_MINIMIZE}));
    EXPECT_EQ(IsMinimized(&d), mode == CommandDialog::Mode::Default);
    // The program's own minimise is no system command.
    d.commands.clear();
    d.showNormal();
    QApplication::processEvents();
    MinimizeWindow(&d);
    QApplication::processEvents();
    EXPECT_TRUE(d.commands.empty());
    EXPECT_TRUE(IsMinimized(&d));
    d.Destroy();
  }
}

TEST(SystemCommands, IconsOfBothKindsAreKeptAndTheWindowShowsOne) {
  Window w;
  const Bitmap big = Bitmap::Solid(32, 32, 0x0000FF), small = Bitmap::Solid(16, 16, 0x00FF00);
  EXPECT_TRUE(SetWindowIcon(&w, big, ICON_BIG).IsNull());
  SetWindowIcon(&w, small, ICON_SMALL);
  EXPECT_EQ(GetWindowIcon(&w, ICON_BIG).PixelAt(3, 3), 0x0000FFu);
  EXPECT_EQ(GetWindowIcon(&w, ICON_SMALL).Width(), 16);
  EXPECT_FALSE(w.windowIcon().isNull());
  // A child's icon is its top-level window's.
  Window child(&w);
  EXPECT_EQ(GetWindowIcon(&child, ICON_SMALL).Width(), 16);
  EXPECT_EQ(SetWindowIcon(&w, Bitmap::Solid(8, 8, 0), ICON_SMALL).Width(), 16);
}

TEST(SystemCommands, GetFocusNamesTheControlThatHoldsIt) {
  Dialog d(Small({{1001, ControlKind::Edit, Rect::FromXYWH(10, 10, 100, 22), ""},
                  {1002, ControlKind::Edit, Rect::FromXYWH(10, 40, 100, 22), ""}}));
  d.CreateModeless();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QApplication::setActiveWindow(&d);
  d.Item(1002)->SetFocus();
  EXPECT_EQ(Window::GetFocus(), d.Item(1002));  // the edit's own line edit counts as the control
  d.Item(1001)->SetFocus();
  EXPECT_EQ(Window::GetFocus(), d.Item(1001));
  d.Destroy();
}

TEST(SystemCommands, AFontSetOnAControlReachesItsWidget) {
  Dialog d(Small({{1001, ControlKind::Static, Rect::FromXYWH(10, 10, 100, 22), "CAUTION"}}));
  Window* label = d.Item(1001);
  EXPECT_EQ(label->GetFont(), nullptr);
  const Font f = Font::Create("MS Sans Serif", 12, 5, 900);
  label->SetFont(f);
  ASSERT_NE(label->GetFont(), nullptr);
  EXPECT_EQ(label->GetFont()->Height(), 12);
  EXPECT_EQ(label->findChild<QWidget*>()->font().weight(), f.qfont().weight());
  EXPECT_NE(d.font().weight(), f.qfont().weight());  // the dialog keeps its own
}

TEST(SystemCommands, SelectingALongTextScrollsItsEndIntoView) {
  Dialog d(Small({{1001, ControlKind::Edit, Rect::FromXYWH(10, 10, 60, 22), ""}}));
  auto* edit = d.ItemAs<EditBox>(1001);
  edit->SetText(std::string(300, 'x') + "END");
  d.CreateModeless();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  auto* line = edit->findChild<QLineEdit*>();
  edit->SetSel(0, 0);
  line->repaint();
  edit->SetSel(0, -1);
  line->repaint();
  EXPECT_EQ(line->selectedText().size(), 303);
  EXPECT_EQ(line->cursorPosition(), 303);
  const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_TRUE(line->rect().contains(caret.center())) << caret.x();
  d.Destroy();
}

TEST(SystemCommands, APushLikeCheckButtonStaysDownWhileChecked) {
  Dialog d(Small({{1150, ControlKind::CheckBox, Rect::FromXYWH(10, 10, 40, 22), "1", BS_PUSHLIKE},
                  {1151, ControlKind::CheckBox, Rect::FromXYWH(60, 10, 80, 22), "plain"}}));
  auto* push = d.ItemAs<CheckBox>(1150);
  ASSERT_NE(push, nullptr);
  EXPECT_TRUE(push->IsPushLike());
  EXPECT_FALSE(d.ItemAs<CheckBox>(1151)->IsPushLike());
  auto* button = push->findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  d.CreateModeless();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(d.IsChecked(1150), BST_CHECKED);
  EXPECT_TRUE(button->isChecked());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(d.IsChecked(1150), BST_UNCHECKED);
  d.SetChecked(1150, BST_CHECKED);
  EXPECT_TRUE(button->isChecked());
  d.Destroy();
}

}  // namespace
}  // namespace ui
