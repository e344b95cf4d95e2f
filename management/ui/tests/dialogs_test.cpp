// The management tool's dialogs on Qt's offscreen platform: the form rule, the guest box, a
// language file that changes only Apply, and the file viewer's lines.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "management/core/language_table.h"
#include "management/ui/authentication_dialog.h"
#include "management/ui/db_viewer_dialog.h"
#include "management/ui/main_dialog.h"
#include "management/ui/setting_dialog.h"
#include "ui/buttons.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "win/profile_store.h"

namespace mqtui {
namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    path = fs::temp_directory_path() / ("mqt-ui-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    fs::create_directories(path);
    setenv("ZPT_SECRET_KEY_FILE", (path / "key").c_str(), 1);
    win::ClearProfileCache();
  }
  ~Folder() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
  fs::path path;
  static inline int n = 0;
};

class OkPrompter : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string&, unsigned) override {
    boxes.push_back(text);
    return ui::IDOK;
  }
  std::vector<std::string> boxes;
};

TEST(SettingDialog, TheFormRuleEnablesWhatTheChosenFormNeeds) {
  Folder f;
  std::ofstream(f.file("MQTManagement.ini")) << "[IP_SETTING]\r\nIP_SETTING_TYPE=1\r\n";
  SettingDialog d(nullptr, f.file("MQTManagement.ini"));
  ASSERT_TRUE(d.CreateModeless());
  auto enabled = [&](int id) { return d.Item(id)->isEnabled(); };
  EXPECT_TRUE(d.IsChecked(1034));  // the file form, from the settings
  EXPECT_TRUE(enabled(1045) && enabled(1047));
  for (int id : {1037, 1038, 1039, 1040, 1041, 1042, 1043}) EXPECT_FALSE(enabled(id)) << id;
  d.SetChecked(1034, 0);
  d.SetChecked(1035, 1);
  d.ApplyFormRule();
  EXPECT_FALSE(enabled(1045));
  for (int id : {1037, 1038, 1039, 1040, 1041, 1042, 1043}) EXPECT_TRUE(enabled(id)) << id;
  d.SetChecked(1037, 0);
  d.SetChecked(1038, 1);  // DHCP: no netmask, gateway or DNS to give
  d.ApplyFormRule();
  for (int id : {1041, 1042, 1043}) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(1039));
  d.Destroy();
}

TEST(SettingDialog, CancelStillWritesTheSettingsFile) {
  Folder f;
  ASSERT_FALSE(fs::exists(f.file("MQTManagement.ini")));
  SettingDialog d(nullptr, f.file("MQTManagement.ini"));
  QTimer::singleShot(50, [&] { d.ItemAs<ui::PushButton>(ui::IDCANCEL)->Click(); });
  EXPECT_EQ(d.DoModal(), ui::IDCANCEL);
  EXPECT_TRUE(fs::exists(f.file("MQTManagement.ini")));
}

TEST(Authentication, TheGuestBoxFillsBothEditsAndClearedLeavesThemEmpty) {
  AuthenticationDialog d(nullptr, true, "plumb", "plumb");
  ASSERT_TRUE(d.CreateModeless());
  EXPECT_TRUE(d.Item(1033)->isVisibleTo(&d));
  d.ItemAs<ui::CheckBox>(1033)->Click();
  QApplication::processEvents();
  EXPECT_EQ(d.GetItemText(1031), "plumb");
  EXPECT_FALSE(d.Item(1032)->isEnabled());
  d.ItemAs<ui::CheckBox>(1033)->Click();
  QApplication::processEvents();
  EXPECT_EQ(d.GetItemText(1031), "");
  EXPECT_EQ(d.GetItemText(1032), "");
  EXPECT_TRUE(d.Item(1031)->isEnabled());
  d.Destroy();
  AuthenticationDialog plain(nullptr, false, "plumb", "plumb");
  ASSERT_TRUE(plain.CreateModeless());
  EXPECT_FALSE(plain.Item(1033)->isVisibleTo(&plain));
  plain.Destroy();
}

TEST(MainDialog, ALanguageFileWithOnlyKey26ChangesOnlyApply) {
  Folder f;
  std::ofstream(f.file("MQTManagementLanguage.ini")) << "[Language]\r\n26=Anwenden\r\n";
  std::ofstream(f.file("MQTManagement.ini")) << "[COMMON]\r\nUPDATE_ENABLE=0\r\n";
  OkPrompter prompter;
  ui::SetPrompter(&prompter);
  {
    MainDialog w(f.path.string());
    ASSERT_TRUE(w.CreateModeless());
    if (!w.IsDestroyed()) {  // a machine without adapters closes the window
      EXPECT_EQ(w.GetItemText(1027), "Anwenden");
      EXPECT_EQ(w.GetItemText(1000), "Discovery");
      EXPECT_FALSE(w.Item(1005)->isVisibleTo(&w));  // UPDATE_ENABLE not 1
      w.Destroy();
    }
  }
  ui::SetPrompter(nullptr);
  mqt::DestroyLanguageTable();
}

TEST(DbViewer, ShowsTheCountingLinesAsWritten) {
  Folder f;
  std::ofstream(f.file("db.txt")) << "00:1a:2b:00:00:01 dhcp 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0\n"
                                  << "five words only here x\n"
                                  << "00:1A:2B:00:00:02 STATIC 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1\n";
  DbViewerDialog d(nullptr, f.file("db.txt"));
  ASSERT_TRUE(d.CreateModeless());
  auto* list = d.ItemAs<ui::ReportList>(1046);
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemText(0, 1), "00:1a:2b:00:00:01");
  EXPECT_EQ(list->GetItemText(0, 2), "DHCP");
  EXPECT_EQ(list->GetItemText(1, 0), "   2");
  EXPECT_EQ(list->GetItemText(1, 3), "10.0.0.5");
  d.Destroy();
}

}  // namespace
}  // namespace mqtui
