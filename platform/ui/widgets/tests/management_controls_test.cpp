// The controls the management tool added: IP address control, open-file dialog with Windows
// filters, system menu entries, and ReportList's header check box, cell tool tips and redraw.
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ui/ip_address_control.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"
#include "ui/open_file_dialog.h"
#include "ui/report_list.h"
#include "ui/system_menu.h"
#include "ui/window_hooks.h"

namespace ui {
namespace {

class HeaderSink : public Window {
 public:
  ReportList* list = nullptr;
  std::vector<bool> checkedAtClick;

 protected:
  LRESULT OnNotify(int, const NotifyInfo& n) override {
    if (n.code == LVN_COLUMNCLICK && n.subItem == 0) checkedAtClick.push_back(list->HeaderChecked());
    return 0;
  }
};

TEST(ManagementControls, IpAddressFieldsTakeZeroTo255) {
  Window host;
  IpAddressControl ip(&host, 102);
  EXPECT_TRUE(ip.IsBlank());
  ip.SetAddress({192, 168, 1, 11});
  std::array<std::uint8_t, 4> a{};
  EXPECT_EQ(ip.GetAddress(a), 4);
  EXPECT_EQ(a, (std::array<std::uint8_t, 4>{192, 168, 1, 11}));
  auto* edit = static_cast<QLineEdit*>(ip.inner());
  edit->clear();
  QTest::keyClicks(edit, "300.1.2.3");  // the 0 after 30 is refused
  ip.GetAddress(a);
  EXPECT_EQ(a[0], 30);
  ip.ClearAddress();
  EXPECT_TRUE(ip.IsBlank());
  EXPECT_EQ(ip.GetAddress(a), 0);
}

TEST(ManagementControls, WindowsFiltersBecomeQtFiltersAndTheChooserStandsIn) {
  EXPECT_EQ(QtFilterFromWindows("텍스트(*.txt)|*.txt|모든파일(*.*)|*.*||"), "텍스트(*.txt) (*.txt);;모든파일(*.*) (*)");
  EXPECT_EQ(QtFilterFromWindows("Images|*.bmp;*.png|"), "Images (*.bmp *.png)");
  EXPECT_EQ(QtFilterFromWindows(""), "");
  std::string seen;
  SetFileChooser([&](const OpenFileRequest& r, const std::string& filter) -> std::optional<std::string> {
    seen = r.defaultExtension + "|" + filter;
    return std::string("/tmp/chosen.txt");
  });
  OpenFileRequest r;
  r.defaultExtension = "txt";
  r.filter = "Text (*.txt)|*.txt||";
  EXPECT_EQ(GetOpenFileName(nullptr, r), std::optional<std::string>("/tmp/chosen.txt"));
  EXPECT_EQ(seen, "txt|Text (*.txt) (*.txt)");
  SetFileChooser([](const OpenFileRequest&, const std::string&) { return std::optional<std::string>(); });
  EXPECT_FALSE(GetOpenFileName(nullptr, r).has_value());
  SetFileChooser(nullptr);
}

TEST(ManagementControls, ASystemMenuEntryPostsItsCommand) {
  Window w;
  std::vector<WPARAM> commands;
  HookWindow(w.hwnd(), [&](HWND, UINT m, WPARAM wp, LPARAM lp, const NextHandler& next) -> LRESULT {
    if (m == WM_SYSCOMMAND) commands.push_back(wp);
    return next(m, wp, lp);
  });
  AppendSystemMenuItem(&w, IDM_ABOUTBOX, "About MQTManagement...");
  auto* menu = w.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text().toStdString(), "About MQTManagement...");
  menu->actions().front()->trigger();
  RunMessagesUntil([&] { return !commands.empty(); }, 2000);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands.front(), IDM_ABOUTBOX);
}

TEST(ManagementControls, ReportListHeaderCheckBoxToolTipsAndRedraw) {
  HeaderSink host;
  host.resize(400, 200);
  ReportList list(&host, 1002);
  host.list = &list;
  list.MoveWindow(0, 0, 400, 200);
  host.show();
  list.InsertColumn(0, "No.", 60);
  list.InsertColumn(1, "State", 120);
  list.EnableCheckBoxes(true);
  list.InsertItem(0, "   1");
  list.EnableHeaderCheckBox(true);
  EXPECT_FALSE(static_cast<QTreeWidget*>(list.inner())->headerItem()->icon(0).isNull());
  auto* header = static_cast<QTreeWidget*>(list.inner())->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(host.checkedAtClick, (std::vector<bool>{true, false}));  // toggled before the notice

  list.SetCellToolTip(0, 1, "the server holds 10 of 20 bytes");
  EXPECT_EQ(list.GetCellToolTip(0, 1), "the server holds 10 of 20 bytes");
  EXPECT_EQ(list.GetCellToolTip(0, 0), "");
  list.SetRedraw(false);
  EXPECT_FALSE(list.inner()->updatesEnabled());
  list.SetRedraw(true);
  EXPECT_TRUE(list.inner()->updatesEnabled());
}

}  // namespace
}  // namespace ui
