// The system settings dialog with its password and remote-controller pages and the change of
// save folder, offscreen against a fake host and password store: locking, the pages' rules,
// what OK stores, saves and restarts, refusals that keep each dialog open.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_dialog_host.h"
#include "manager/ui/change_save_folder_dlg.h"
#include "manager/ui/counted_dialog.h"
#include "manager/ui/password_page.h"
#include "manager/ui/remote_con_page.h"
#include "manager/ui/system_setting_dlg.h"
#include "modal_run.h"
#include "testing/temp_dir.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "win/profile.h"

namespace mgr {
namespace {

using namespace mgr::testing;

void Type(ui::Dialog& d, int id, const std::string& text) {
  auto* e = Inner<QLineEdit>(d.Item(id));
  e->clear();
  QTest::keyClicks(e, QString::fromStdString(text));
}
void ClickItem(ui::Dialog& d, int id) { Click(Inner<QAbstractButton>(d.Item(id))); }

struct Fixture {
  Fixture() {
    FakeStore::Reset();
    host.settings.folder = dir.path();
    host.settings.node.timerInterval = 2;
    host.settings.node.storageLimit = 3;
    host.settings.node.deleteUnit = 0;
  }
  zpt::test::TempDir dir{"settings-dialog"};
  FakeDialogHost host;
  BoxRecorder boxes;
};

TEST(SystemSettingDlg, LockedUntilSystemSetAndThePasswordPageNeedsANetworkCard) {
  for (int lan : {1, 0}) {
    Fixture f;
    FakeStore::lanCard = lan;
    CSystemSettingDlg d(nullptr, f.host);
    RunModal(d, [&] {
      EXPECT_EQ(d.width(), 188);
      EXPECT_EQ(d.height(), 438);
      EXPECT_EQ(GetOpenDialogCount(), 1);
      for (int id : {ui::IDOK, CSystemSettingDlg::kInterval, CSystemSettingDlg::kTab, CSystemSettingDlg::kChangeFolder})
        EXPECT_FALSE(d.Item(id)->isEnabled()) << id;
      EXPECT_FALSE(d.PasswordPage()->Item(CPasswordPage::kEnable)->isEnabled());
      EXPECT_EQ(d.ItemAs<ui::ComboBox>(CSystemSettingDlg::kInterval)->GetCurSel(), 2);
      EXPECT_EQ(d.ItemAs<ui::ComboBox>(CSystemSettingDlg::kDiskFull)->GetCurSel(), 3);
      ClickItem(d, CSystemSettingDlg::kSystemSet);
      EXPECT_TRUE(d.Unlocked());
      for (int id : {ui::IDOK, CSystemSettingDlg::kInterval, CSystemSettingDlg::kTab, CSystemSettingDlg::kChangeFolder})
        EXPECT_TRUE(d.Item(id)->isEnabled()) << id;
      EXPECT_EQ(d.PasswordPage()->Item(CPasswordPage::kEnable)->isEnabled(), lan == 1);
      EXPECT_TRUE(d.RemotePage()->Item(CRemoteConPage::kConnect)->isEnabled());
      EXPECT_TRUE(d.PasswordPage()->isVisible());
      EXPECT_FALSE(d.RemotePage()->isVisible());
      ui::NotifyInfo tab;
      tab.id = CSystemSettingDlg::kTab;
      tab.code = ui::TCN_SELCHANGE;
      tab.item = 1;
      d.Send(ui::WM_NOTIFY, CSystemSettingDlg::kTab, reinterpret_cast<ui::LPARAM>(&tab));
      EXPECT_FALSE(d.PasswordPage()->isVisible());
      EXPECT_TRUE(d.RemotePage()->isVisible());
      QTest::keyClick(&d, Qt::Key_Escape);  // keys and system commands end nothing
      QTest::keyClick(&d, Qt::Key_Return);
      d.Send(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
      EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(GetOpenDialogCount(), 0);
  }
}

TEST(SystemSettingDlg, OkAppliesThePageStoresTheChoicesSavesAndRestartsTheKeeper) {
  Fixture f;
  FakeStore::enabled = 1;
  CSystemSettingDlg d(nullptr, f.host);
  const int code = RunModal(d, [&] {
    ClickItem(d, CSystemSettingDlg::kSystemSet);
    CPasswordPage* page = d.PasswordPage();
    EXPECT_EQ(page->IsChecked(CPasswordPage::kEnable), ui::BST_CHECKED);
    EXPECT_TRUE(Inner<QLineEdit>(page->Item(CPasswordPage::kPassword))->echoMode() == QLineEdit::Password);
    EXPECT_TRUE(Inner<QLineEdit>(page->Item(CPasswordPage::kConfirm))->echoMode() == QLineEdit::Password);
    Type(*page, CPasswordPage::kPassword, std::string(13, 'x'));
    ClickItem(d, ui::IDOK);  // refused before the confirmation is looked at: the dialog stays
    EXPECT_EQ(f.boxes.boxes.back(), "Max. Password Length is 12");
    EXPECT_EQ(f.host.saves, 0);
    Type(*page, CPasswordPage::kPassword, "newpass");
    Type(*page, CPasswordPage::kConfirm, "newpass");
    d.ItemAs<ui::ComboBox>(CSystemSettingDlg::kInterval)->SetCurSel(0);
    d.ItemAs<ui::ComboBox>(CSystemSettingDlg::kDiskFull)->SetCurSel(1);
    d.ItemAs<ui::ComboBox>(CSystemSettingDlg::kDeleteUnit)->SetCurSel(1);
    ClickItem(d, ui::IDOK);
  });
  EXPECT_EQ(code, ui::IDOK);
  EXPECT_EQ(FakeStore::password, "newpass");
  EXPECT_EQ(FakeStore::enabled, 1);
  EXPECT_EQ(f.host.settings.node.timerInterval, 0);
  EXPECT_EQ(f.host.settings.node.storageLimit, 1);
  EXPECT_EQ(f.host.settings.node.deleteUnit, 1);
  EXPECT_EQ(f.host.saves, 1);
  EXPECT_EQ(f.host.keeperStops, 1);
  EXPECT_EQ(f.host.log[0], "stop keeper settings");
  EXPECT_EQ(f.host.keeperStarts, 1);
}

TEST(SystemSettingDlg, UncheckingSwitchesThePasswordOffAndAFailedSaveKeepsTheDialog) {
  Fixture f;
  FakeStore::enabled = 1;
  f.host.saveOk = false;
  CSystemSettingDlg d(nullptr, f.host);
  const int code = RunModal(d, [&] {
    ClickItem(d, CSystemSettingDlg::kSystemSet);
    ClickItem(*d.PasswordPage(), CPasswordPage::kEnable);
    EXPECT_FALSE(d.PasswordPage()->Item(CPasswordPage::kPassword)->isEnabled());
    d.ItemAs<ui::ComboBox>(CSystemSettingDlg::kInterval)->SetCurSel(3);
    ClickItem(d, ui::IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(f.boxes.boxes.back().find("could not be saved"), std::string::npos);
  });
  EXPECT_EQ(code, -7);
  EXPECT_EQ(FakeStore::enabled, 0);
  EXPECT_EQ(FakeStore::asks, 0);
  EXPECT_EQ(f.host.settings.node.timerInterval, 2);  // nothing changed
  EXPECT_EQ(f.host.keeperStarts, 1);                 // started again after the attempt
}

TEST(SystemSettingDlg, AFullDiskThatKeepsProtectionOnIsSaid) {
  Fixture f;
  FakeStore::enabled = 1;
  FakeStore::diskFull = true;
  CSystemSettingDlg d(nullptr, f.host);
  EXPECT_EQ(RunModal(d,
                     [&] {
                       ClickItem(d, CSystemSettingDlg::kSystemSet);
                       ClickItem(*d.PasswordPage(), CPasswordPage::kEnable);
                       ClickItem(d, ui::IDOK);
                     }),
            -7);
  EXPECT_EQ(FakeStore::enabled, 1);
  ASSERT_FALSE(f.boxes.boxes.empty());
  EXPECT_NE(f.boxes.boxes.back().find("could not be switched off"), std::string::npos);
  EXPECT_EQ(f.host.saves, 0);
}

TEST(SystemSettingDlg, TheSaveFolderCannotChangeWhileAHiddenRecorderRecords) {
  Fixture f;
  f.host.views[20].state = 2;  // capture only, not on a screen
  CSystemSettingDlg d(nullptr, f.host);
  RunModal(d, [&] {
    ClickItem(d, CSystemSettingDlg::kSystemSet);
    ClickItem(d, CSystemSettingDlg::kChangeFolder);
  });
  ASSERT_EQ(f.boxes.boxes.size(), 1u);
  EXPECT_EQ(f.boxes.boxes[0], "Stop all the recording before changing the save folder.");
}

TEST(ChangeSaveFolderDlg, TheExampleFollowsAndRefusalsKeepItOpen) {
  Fixture f;
  std::ofstream(f.dir.path() + "/QMXManager.ini") << "[SAVE_FOLDER]\r\nSAVE_FOLDER=\r\n";
  CChangeSaveFolderDlg d(nullptr, f.host);
  int code = RunModal(d, [&] {
    EXPECT_EQ(d.CurrentFolder(), "save");  // empty: "save", written back
    char stored[64] = "";
    win::GetPrivateProfileString("SAVE_FOLDER", "SAVE_FOLDER", "", stored, sizeof stored,
                                 (f.dir.path() + "/QMXManager.ini").c_str());
    EXPECT_STREQ(stored, "save");
    EXPECT_EQ(d.GetItemText(1089), "save\\2005\\12\\06\\_FILENAME_.avi");
    Type(d, 1088, " rec \\\\ 2024 \\");
    EXPECT_EQ(d.GetItemText(1089), "rec\\2024\\2005\\12\\06\\_FILENAME_.avi");
    Type(d, 1088, "..");
    ClickItem(d, ui::IDOK);
    EXPECT_EQ(f.boxes.boxes.back(), "Leading or Ending DOT(.) is NOT allowed ignoring blanks");
    EXPECT_TRUE(d.Item(1088)->HasFocus());
    Type(d, 1088, "a:b");
    ClickItem(d, ui::IDOK);
    EXPECT_EQ(Inner<QLineEdit>(d.Item(1088))->selectedText(), "a:b");
    Type(d, 1088, "   ");
    ClickItem(d, ui::IDOK);
    EXPECT_EQ(f.boxes.boxes.back(), "New Folder is empty...");
    f.host.folderOk = false;
    Type(d, 1088, "archive");
    ClickItem(d, ui::IDOK);
    EXPECT_EQ(f.boxes.boxes.back().rfind("Can not change the save folder.", 0), 0u);
    f.host.folderOk = true;
    Type(d, 1088, " archive ");
    ClickItem(d, ui::IDOK);
  });
  EXPECT_EQ(code, ui::IDOK);
  EXPECT_EQ(f.host.log, (std::vector<std::string>{"folder archive", "folder archive"}));
  for (const std::string& b : f.boxes.captions) EXPECT_EQ(b, "");  // boxes without caption
}

TEST(RemoteConPage, ConnectByTableDisconnectClosesAndASavedNineSelectsNone) {
  struct Row {
    const char* baud;
    bool opens;
    std::uint32_t rate;
  };
  for (const Row& r :
       {Row{"38400", true, 38400}, Row{"56000", true, 56000}, Row{"57600", false, 0}, Row{"9600", true, 9600}}) {
    Fixture f;
    f.host.settings.node.serialPort = 2;
    CSystemSettingDlg d(nullptr, f.host);
    RunModal(d, [&] {
      ClickItem(d, CSystemSettingDlg::kSystemSet);
      CRemoteConPage* page = d.RemotePage();
      EXPECT_EQ(page->ItemAs<ui::ComboBox>(CRemoteConPage::kPort)->GetCurSel(), 2);
      EXPECT_EQ(page->GetItemText(CRemoteConPage::kBaud), "9600");
      Type(*page, CRemoteConPage::kBaud, r.baud);
      page->Toggle();
      EXPECT_EQ(f.host.serial.open, r.opens) << r.baud;
      if (!r.opens) {
        EXPECT_TRUE(f.host.serial.opened.empty());  // refused before anything is stored
        EXPECT_EQ(f.host.settings.node.comOpen, 0);
        return;
      }
      ASSERT_EQ(f.host.serial.opened.size(), 1u);
      EXPECT_EQ(f.host.serial.opened[0].baudRate, r.rate);
      EXPECT_EQ(f.host.serial.opened[0].port, 3);
      EXPECT_EQ(f.host.serial.opened[0].byteSize, 8);
      EXPECT_EQ(f.host.settings.node.comOpen, 1);
      EXPECT_EQ(page->GetItemText(CRemoteConPage::kConnect), "Disconnect");
      EXPECT_FALSE(page->Item(CRemoteConPage::kPort)->isEnabled());
      page->Toggle();
      EXPECT_EQ(f.host.serial.closes, 1);
      EXPECT_EQ(f.host.settings.node.comOpen, 0);
      EXPECT_EQ(page->GetItemText(CRemoteConPage::kConnect), "Connect");
    });
  }
  for (int saved : {9, 10}) {
    Fixture f;
    f.host.settings.node.serialPort = saved;
    CRemoteConPage page(nullptr, f.host);
    page.CreateModeless();
    EXPECT_EQ(page.ItemAs<ui::ComboBox>(CRemoteConPage::kPort)->GetCurSel(), -1) << saved;
    page.EnablePage(true);
    page.Toggle();
    EXPECT_TRUE(f.host.serial.opened.empty());
    page.Destroy();
  }
  Fixture f;
  f.host.serial.readerOk = false;  // no reader: the port is not left open
  CRemoteConPage page(nullptr, f.host);
  page.CreateModeless();
  page.EnablePage(true);
  EXPECT_FALSE(page.Toggle());
  EXPECT_FALSE(f.host.serial.open);
  EXPECT_EQ(f.host.serial.closes, 1);
  page.Destroy();
}

}  // namespace
}  // namespace mgr
