#include "ui/dialog.h"

#include <QComboBox>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <thread>

#include <gtest/gtest.h>

#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/messaging.h"
#include "ui/report_list.h"
#include "ui/text_controls.h"
#include "ui/tree_view.h"

namespace ui {
namespace {

DialogTemplate Sample() {
  return {"Add Server",
          320,
          200,
          {
              {1001, ControlKind::Edit, Rect::FromXYWH(10, 10, 120, 22), "", ES_NUMBER},
              {1002, ControlKind::Edit, Rect::FromXYWH(10, 40, 120, 22), "", ES_PASSWORD},
              {1010, ControlKind::Radio, Rect::FromXYWH(150, 10, 80, 20), "A", WS_GROUP},
              {1011, ControlKind::Radio, Rect::FromXYWH(150, 30, 80, 20), "B", 0},
              {1012, ControlKind::Radio, Rect::FromXYWH(150, 60, 80, 20), "C", WS_GROUP},
              {1013, ControlKind::Radio, Rect::FromXYWH(150, 80, 80, 20), "D", 0},
              {1020, ControlKind::CheckBox, Rect::FromXYWH(10, 70, 120, 20), "Audio", 0},
              {1030, ControlKind::ComboBox, Rect::FromXYWH(10, 100, 120, 22), "", 0},
              {1040, ControlKind::Custom, Rect::FromXYWH(150, 110, 60, 30), "", 0},
              {IDOK, ControlKind::Button, Rect::FromXYWH(150, 160, 70, 26), "OK", BS_DEFPUSHBUTTON},
              {IDCANCEL, ControlKind::Button, Rect::FromXYWH(230, 160, 70, 26), "Cancel", 0},
          }};
}

class SampleDialog : public Dialog {
 public:
  SampleDialog() : Dialog(Sample()) {}
  std::vector<std::string> log;
  std::function<void(SampleDialog&)> onInit;

 protected:
  bool OnInitDialog() override {
    log.push_back("init");
    if (onInit) onInit(*this);
    return true;
  }
  void OnCommand(int id, int code, HWND) override {
    log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
  }
  void OnDestroy() override { log.push_back("destroy"); }
};

TEST(Dialogs, ControlsComeFromTheDescriptionWithTheirIdsAndPlaces) {
  SampleDialog d;
  ASSERT_NE(d.ItemAs<EditBox>(1001), nullptr);
  EXPECT_EQ(d.ItemAs<EditBox>(1001)->WindowRect(), Rect::FromXYWH(10, 10, 120, 22));
  EXPECT_EQ(d.Item(1001)->id(), 1001);
  EXPECT_NE(d.ItemAs<RadioButton>(1011), nullptr);
  EXPECT_NE(d.ItemAs<ComboBox>(1030), nullptr);
  EXPECT_EQ(d.Item(1040), nullptr);  // placeholder until attached
  auto* mine = new Window;
  d.Attach(1040, mine);
  EXPECT_EQ(d.Item(1040), mine);
  EXPECT_EQ(mine->WindowRect(), Rect::FromXYWH(150, 110, 60, 30));
  EXPECT_EQ(d.Item(4242), nullptr);
}

TEST(Dialogs, ModalRunEndsWithTheButtonsCodeAfterInitAndDestroy) {
  SampleDialog d;
  d.onInit = [](SampleDialog& self) { QTimer::singleShot(0, [&self] { self.ItemAs<PushButton>(IDOK)->Click(); }); };
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.log, (std::vector<std::string>{"init", "destroy"}));
  EXPECT_EQ(d.DoModal(), -1);  // a destroyed dialog does not run again
}

TEST(Dialogs, EnterAndEscapeFollowTheirSwitches) {
  struct Case {
    bool enter, escape;
    Qt::Key key;
    int expected;  // -1: still open
  };
  for (const Case c : {Case{true, true, Qt::Key_Return, IDOK}, Case{true, true, Qt::Key_Escape, IDCANCEL},
                       Case{false, true, Qt::Key_Return, -1}, Case{true, false, Qt::Key_Escape, -1}}) {
    SampleDialog d;
    d.SetEnterKeyEnabled(c.enter);
    d.SetEscapeKeyEnabled(c.escape);
    d.onInit = [&](SampleDialog& self) {
      QTimer::singleShot(0, [&self, &c] {
        QTest::keyClick(self.Item(1001)->focusProxy(), c.key);
        if (!self.isHidden()) self.EndDialog(-1);  // the key did not end it
      });
    };
    EXPECT_EQ(d.DoModal(), c.expected) << c.enter << c.escape << c.key;
  }
}

TEST(Dialogs, EditModesRadioGroupsAndNotifications) {
  SampleDialog d;
  d.CreateModeless();
  auto* digits = d.ItemAs<EditBox>(1001);
  QTest::keyClicks(digits->focusProxy(), "12ab3");
  EXPECT_EQ(digits->Text(), "123");
  EXPECT_EQ(d.log.back(), "command 1001 " + std::to_string(EN_CHANGE));
  auto* password = static_cast<QLineEdit*>(d.ItemAs<EditBox>(1002)->inner());
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);

  d.ItemAs<RadioButton>(1010)->Click();
  d.ItemAs<RadioButton>(1012)->Click();
  d.ItemAs<RadioButton>(1011)->Click();
  EXPECT_EQ(d.IsChecked(1010), BST_UNCHECKED);  // same group as 1011
  EXPECT_EQ(d.IsChecked(1011), BST_CHECKED);
  EXPECT_EQ(d.IsChecked(1012), BST_CHECKED);  // its own group
  EXPECT_EQ(d.log.back(), "command 1011 0");

  d.SetChecked(1020, BST_CHECKED);
  EXPECT_EQ(d.IsChecked(1020), BST_CHECKED);
  d.SetItemText(1001, "9000");
  EXPECT_EQ(d.GetItemText(1001), "9000");
  d.EndDialog(IDOK);
  EXPECT_TRUE(d.IsDestroyed());
}

TEST(Controls, ComboAndListKeepEntriesWithData) {
  class Host : public Window {
   public:
    int notices = 0;

   protected:
    void OnCommand(int, int, HWND) override { ++notices; }
  } host;
  ComboBox combo(&host, 5);
  for (const char* t : {"TUVA", "KIRVAN"}) combo.AddString(t);
  combo.SetItemData(1, 77);
  EXPECT_EQ(combo.FindStringExact("kirvan"), 1);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_EQ(combo.Text(), "KIRVAN");
  EXPECT_EQ(combo.GetItemData(1), 77u);
  EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
  combo.SetItemImage(0, Bitmap::Solid(16, 16, 0x00FF00));
  EXPECT_FALSE(static_cast<QComboBox*>(combo.inner())->itemIcon(0).isNull());
  EXPECT_TRUE(static_cast<QComboBox*>(combo.inner())->itemIcon(1).isNull());
  ListBox list(&host, 6);
  list.AddString("C:\\");
  list.AddString("D:\\");
  EXPECT_EQ(list.SetCurSel(1), 1);
  EXPECT_EQ(list.GetText(list.GetCurSel()), "D:\\");
  list.DeleteString(1);  // the selected one
  EXPECT_EQ(list.GetCount(), 1);
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(host.notices, 0);  // changes made by calls do not notify
}

// A parent that records the notices of its children.
class NoticeSink : public Window {
 public:
  std::vector<NotifyInfo> notices;

 protected:
  LRESULT OnNotify(int, const NotifyInfo& n) override {
    notices.push_back(n);
    return 0;
  }
};

TEST(Controls, ReportListColumnsRowsHeaderClicksAndSorting) {
  NoticeSink host;
  host.resize(400, 200);
  ReportList list(&host, 1002);
  list.MoveWindow(0, 0, 400, 200);
  host.show();
  list.InsertColumn(0, "Server Name", 120);
  list.InsertColumn(1, "Channel", 50);
  for (int i = 0; i < 3; ++i) {
    const int row = list.InsertItem(i, "cam" + std::to_string(3 - i));
    list.SetItemText(row, 1, std::to_string(i + 1));
    list.SetItemData(row, static_cast<std::uintptr_t>(3 - i));
  }
  EXPECT_EQ(list.ColumnCount(), 2);
  EXPECT_EQ(list.GetItemCount(), 3);
  list.SortItems([](std::uintptr_t a, std::uintptr_t b) { return a < b; });
  EXPECT_EQ(list.GetItemText(0, 0), "cam1");
  EXPECT_EQ(list.GetItemText(0, 1), "3");
  EXPECT_EQ(list.GetItemData(2), 3u);

  host.notices.clear();
  auto* header = static_cast<QTreeWidget*>(list.inner())->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(1) + 10, 5));
  ASSERT_FALSE(host.notices.empty());
  EXPECT_EQ(host.notices.back().code, LVN_COLUMNCLICK);
  EXPECT_EQ(host.notices.back().subItem, 1);
  EXPECT_EQ(host.notices.back().id, 1002);

  list.SetHeaderDragDrop(true);
  EXPECT_TRUE(header->sectionsMovable());
  list.SetImageList(Bitmap::Solid(34, 16, 0x000000), 17, 0x000000);
  list.SetItemImage(0, 1);
  const QIcon icon = static_cast<QTreeWidget*>(list.inner())->topLevelItem(0)->icon(0);
  EXPECT_EQ(icon.pixmap(17, 16).toImage().pixelColor(3, 3).alpha(), 0);  // black left out
  list.EnableCheckBoxes(true);
  list.SetCheck(1, true);
  EXPECT_TRUE(list.GetCheck(1));
  list.SetCellColors(0, 1, 0xFFFFFF, 0x0000FF);
  list.SetProgress(2, 1, 40);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
}

TEST(Controls, TreeItemsNavigateAndReportUserSelection) {
  NoticeSink host;
  host.resize(200, 300);
  TreeView tree(&host, 1026);
  tree.MoveWindow(0, 0, 200, 300);
  tree.SetImageList(Bitmap::Solid(17 * 3, 16, 0x00FF00), 17, 0x000000);
  const TreeItem server = tree.InsertItem("192.168.0.10", 0, 0);
  const TreeItem ch1 = tree.InsertItem("CH #1", 1, 1, server);
  const TreeItem ch2 = tree.InsertItem("CH #2", 1, 1, server);
  const TreeItem first = tree.InsertItem("CH #0", 1, 1, server, kTreeRoot);
  tree.Expand(server, true);
  host.show();
  EXPECT_EQ(tree.GetChildItem(kTreeRoot), server);
  EXPECT_EQ(tree.GetChildItem(server), first);
  EXPECT_EQ(tree.GetNextSiblingItem(first), ch1);
  EXPECT_EQ(tree.GetNextSiblingItem(ch2), 0u);
  EXPECT_EQ(tree.GetParentItem(ch2), server);
  EXPECT_TRUE(tree.ItemHasChildren(server));
  tree.SetItemImage(ch2, 2, 2);
  EXPECT_EQ(tree.GetItemImage(ch2), 2);

  host.notices.clear();
  tree.SelectItem(ch1);  // by call: no notice
  EXPECT_TRUE(host.notices.empty());
  const Rect r = tree.GetItemRect(ch2);
  EXPECT_EQ(tree.HitTest({r.left + 30, r.top + 2}), ch2);
  auto* viewport = static_cast<QTreeWidget*>(tree.inner())->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&tree, QPoint(r.left + 30, r.top + 2)));
  EXPECT_EQ(tree.GetSelectedItem(), ch2);
  bool selChanged = false, clicked = false;
  for (auto& n : host.notices) {
    selChanged |= n.code == TVN_SELCHANGED && n.handle == ch2;
    clicked |= n.code == NM_CLICK && n.handle == ch2;
  }
  EXPECT_TRUE(selChanged);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(tree.DeleteItem(server));
  EXPECT_EQ(tree.GetItemText(ch1), "");  // gone with its parent, no crash
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

TEST(Dialogs, CloseBoxCancelsAndTheDestroyHandlerRunsWhateverEndedIt) {
  int open = 0;
  class Counted : public Dialog {
   public:
    explicit Counted(int& count) : Dialog(Sample()), count_(count) {}

   protected:
    bool OnInitDialog() override {
      ++count_;
      return true;
    }
    void OnDestroy() override { count_ = count_ > 1 ? count_ - 1 : 0; }

   private:
    int& count_;
  };
  {
    Counted d(open);
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(open, 1);
      d.close();  // the close box
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(open, 0);
  }
  {
    Counted never(open);  // constructed, never shown: the count stays
  }
  EXPECT_EQ(open, 0);
}

// A standard button whose press is reported first, as a subclassed control does, and
// one whose handler keeps the press from the button.
class PressReporter : public PushButton {
 public:
  PressReporter(Window* parent, int id, bool swallow) : PushButton(parent, id, "Press"), swallow_(swallow) {}
  int presses = 0;

 protected:
  void OnLButtonDown(WPARAM, Point) override {
    ++presses;
    if (swallow_) SkipDefault();
  }

 private:
  bool swallow_;
};

class ClickSink : public Window {
 public:
  std::vector<int> clicked;

 protected:
  void OnCommand(int id, int code, HWND) override {
    if (code == BN_CLICKED) clicked.push_back(id);
  }
};

TEST(Controls, InputReachesTheControlsHandlerBeforeTheStandardControl) {
  ClickSink host;
  host.resize(200, 100);
  PressReporter passes(&host, 1, false), swallows(&host, 2, true);
  passes.MoveWindow(0, 0, 90, 30);
  swallows.MoveWindow(100, 0, 90, 30);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QTest::mouseClick(passes.inner(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(swallows.inner(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(passes.presses, 1);
  EXPECT_EQ(swallows.presses, 1);
  EXPECT_EQ(host.clicked, std::vector<int>{1});  // the swallowed press never clicked
}

}  // namespace
}  // namespace ui

#include <QSlider>
#include <QTabBar>

#include "ui/value_controls.h"

namespace ui {
namespace {

// Records notices, commands and slider messages of its children.
class Recorder : public Window {
 public:
  std::vector<std::string> log;

 protected:
  LRESULT OnNotify(int id, const NotifyInfo& n) override {
    log.push_back("notify " + std::to_string(id) + " " + std::to_string(n.code) + " " + std::to_string(n.item));
    return 0;
  }
  LRESULT OnMessage(UINT m, WPARAM wp, LPARAM) override {
    if (m == WM_HSCROLL) log.push_back("hscroll " + std::to_string(LoWord(wp)) + " " + std::to_string(HiWord(wp)));
    return 0;
  }
  void OnEnable(bool on) override { log.push_back(on ? "enabled" : "disabled"); }
};

TEST(Controls, TabPagesFollowTheChosenTab) {
  Recorder host;
  host.resize(400, 300);
  TabControl tab(&host, 30);
  tab.MoveWindow(10, 10, 380, 280);
  tab.InsertItem(0, "General");
  tab.InsertItem(1, "Recording");
  Window page0(&host), page1(&host);
  tab.SetPage(0, &page0);
  tab.SetPage(1, &page1);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_TRUE(page0.isVisible());
  EXPECT_FALSE(page1.isVisible());
  EXPECT_EQ(page0.WindowRect(), tab.PageRect());
  auto* bar = static_cast<QTabBar*>(tab.inner());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(tab.GetCurSel(), 1);
  EXPECT_FALSE(page0.isVisible());
  EXPECT_TRUE(page1.isVisible());
  EXPECT_EQ(host.log.back(), "notify 30 " + std::to_string(TCN_SELCHANGE) + " 1");
  tab.SetCurSel(0);  // by call: no notice
  EXPECT_TRUE(page0.isVisible());
  EXPECT_EQ(host.log.size(), 1u);
}

TEST(Controls, DateSpinSliderProgressAndEditLimits) {
  Recorder host;
  DatePicker date(&host, 40);
  date.SetDate(2026, 12, 19);
  int y = 0, m = 0, d = 0;
  date.GetDate(&y, &m, &d);
  EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{2026, 12, 19}));

  SpinBox spin(&host, 41);
  spin.SetRange(1, 127);
  spin.SetPos(500);
  EXPECT_EQ(spin.GetPos(), 127);
  EXPECT_TRUE(host.log.empty());  // set by call: no notice
  QTest::keyClick(spin.inner(), Qt::Key_Down);
  EXPECT_EQ(host.log.back(), "notify 41 " + std::to_string(UDN_DELTAPOS) + " 126");

  Slider slider(&host, 42);
  slider.SetRange(0, 100);
  auto* qs = static_cast<QSlider*>(slider.inner());
  qs->setSliderDown(true);
  qs->setSliderPosition(30);  // a drag step
  qs->setSliderDown(false);   // the release
  EXPECT_EQ(slider.GetPos(), 30);
  ASSERT_GE(host.log.size(), 2u);
  EXPECT_EQ(host.log[host.log.size() - 2], "hscroll " + std::to_string(TB_THUMBTRACK) + " 30");
  EXPECT_EQ(host.log.back(), "hscroll " + std::to_string(TB_ENDTRACK) + " 30");

  ProgressBar progress(&host, 43);
  progress.SetRange(0, 10);
  progress.SetPos(4);
  EXPECT_EQ(progress.GetPos(), 4);

  EditBox edit(&host, 44, "", ES_READONLY);
  edit.SetReadOnly(false);
  edit.SetLimitText(4);
  QTest::keyClicks(edit.inner(), "123456");
  EXPECT_EQ(edit.Text(), "1234");
  edit.SetDigitsOnly(true);
  edit.SetText("");
  QTest::keyClicks(edit.inner(), "a1");
  EXPECT_EQ(edit.Text(), "1");
}

TEST(Windows, CaptureAndEnableReachTheWindow) {
  Recorder w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.SetCapture();
  EXPECT_TRUE(w.HasCapture());
  w.ReleaseCapture();
  EXPECT_FALSE(w.HasCapture());
  w.EnableWindow(false);
  w.EnableWindow(true);
  EXPECT_EQ(w.log, (std::vector<std::string>{"disabled", "enabled"}));
  EXPECT_TRUE(IsOwnerThread(w.hwnd()));
  bool other = true;
  std::thread([&] { other = IsOwnerThread(w.hwnd()); }).join();
  EXPECT_FALSE(other);
}

}  // namespace
}  // namespace ui
