// The add/modify server dialog offscreen against a fake host and discovery table: the forms,
// the found devices (one row per address, 50 at most), selection, guest and type rules, the
// checks of OK, the camera it fills, the notify window held and released.
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "fake_dialog_host.h"
#include "manager/core/guest_login.h"
#include "manager/ui/add_server_info_dlg.h"
#include "manager/ui/counted_dialog.h"
#include "modal_run.h"
#include "topqm/topq_notify_record.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/report_list.h"

namespace mgr {
namespace {

using namespace mgr::testing;
using D = CAddServerInfoDlg;

void Type(ui::Dialog& d, int id, const std::string& text) {
  auto* e = Inner<QLineEdit>(d.Item(id));
  e->clear();
  QTest::keyClicks(e, QString::fromStdString(text));
}
void ClickItem(ui::Dialog& d, int id) { Click(Inner<QAbstractButton>(d.Item(id))); }
// A click on a row of the list, as the mouse makes it.
void ClickRow(ui::ReportList* list, int row) {
  auto* tree = Inner<QTreeWidget>(list);
  const QRect r = tree->visualItemRect(tree->topLevelItem(row));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

// The nine-type table of an installer: type i holds code i (and 7 also 17).
std::vector<ServerSeries> NineTypes() {
  std::vector<ServerSeries> out(9);
  for (int i = 0; i < 9; ++i) {
    out[static_cast<std::size_t>(i)].name = "Type " + std::to_string(i);
    out[static_cast<std::size_t>(i)].codes[0] = static_cast<std::uint8_t>(i);
  }
  out[7].codes[1] = 17;
  return out;
}

struct Fixture {
  Fixture() {
    FakeStore::Reset();
    FakeDiscovery::Reset();
    host.settings.ini.series = NineTypes();
  }
  FakeDialogHost host;
  BoxRecorder boxes;
};

void Answer(D& d, std::array<std::uint8_t, 4> ip, const std::string& name, std::uint8_t code, bool audio) {
  topq::TopqNotifyRecord r;
  r.ipv4 = ip;
  r.serverName = name;
  r.modelName = "K84M";
  r.streamerType = code;
  r.audio = audio ? 1 : 0;
  const auto bytes = r.encode();
  d.Send(0x8A77, 1, reinterpret_cast<ui::LPARAM>(bytes.data()));
}

TEST(AddServerDlg, TheManualFormFillsANewCameraInTheNextSlot) {
  Fixture f;
  f.host.settings.cameras[0] = std::make_unique<CCamInfo>();
  f.host.settings.lastCamera = 0;
  D d(nullptr, f.host, true, 0);
  const int code = RunModal(d, [&] {
    EXPECT_EQ(d.width(), D::kWidth);
    EXPECT_EQ(d.height(), D::kManualHeight);
    EXPECT_TRUE(d.ManualForm());
    EXPECT_EQ(d.windowTitle().toStdString(), "Add Server Info.");
    EXPECT_FALSE(d.Item(D::kList)->isVisible());
    EXPECT_TRUE(Inner<QLineEdit>(d.Item(D::kPassword))->echoMode() == QLineEdit::Password);
    EXPECT_EQ(d.ItemAs<ui::ComboBox>(D::kServerType)->GetCurSel(), 7);
    Type(d, D::kName, "Gate");
    Type(d, D::kAddress, "10.0.0.9");
    Type(d, D::kId, "root");
    Type(d, D::kPassword, "wasp");
    QTest::keyClick(Inner<QLineEdit>(d.Item(D::kPassword)), Qt::Key_Return);  // Enter ends nothing
    QTest::keyClick(Inner<QLineEdit>(d.Item(D::kPassword)), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    ClickItem(d, ui::IDOK);
  });
  EXPECT_EQ(code, ui::IDOK);
  EXPECT_EQ(d.Slot(), 1);
  EXPECT_EQ(f.host.settings.lastCamera, 1);
  const CCamInfo& cam = *f.host.settings.cameras[1];
  EXPECT_STREQ(cam.GetAlias(), "Gate");
  EXPECT_STREQ(cam.GetAddress(), "10.0.0.9");
  EXPECT_EQ(cam.GetPort(), 1852);
  EXPECT_EQ(cam.GetChannel(), 1);
  EXPECT_EQ(cam.m_modelNumber, 7);
  EXPECT_EQ(cam.m_modelCode, 7);
  EXPECT_STREQ(cam.GetID(), "root");
  EXPECT_TRUE(FakeDiscovery::calls.empty());  // the manual form searches nothing
}

TEST(AddServerDlg, OkRefusesFieldsInOrderWithTheFocusOnTheField) {
  struct Row {
    std::string address, port, id, password;
    const char* box;
    int focus;
  };
  const std::vector<Row> rows = {
      {"", "1852", "root", "wasp", "Write an IP Address, Please!!!", D::kAddress},
      {"10.0.0.1 x", "1852", "root", "wasp", "Write an IP Address, Please!!!", D::kAddress},
      {"10.0.0.1", "0", "root", "wasp", "Write a PORT Number, Please!!!", D::kPort},
      {"10.0.0.1", "65536", "root", "wasp", "Write a PORT Number, Please!!!", D::kPort},
      {"10.0.0.1", "1852", "", "wasp", "Write a Login ID, Please!!!", D::kId},
      {"10.0.0.1", "1852", "root", "", "Write a Password, Please!!!", D::kPassword},
  };
  for (const Row& r : rows) {
    Fixture f;
    D d(nullptr, f.host, true, 0);
    const int code = RunModal(d, [&] {
      Type(d, D::kAddress, r.address);
      Type(d, D::kPort, r.port);
      Type(d, D::kId, r.id);
      Type(d, D::kPassword, r.password);
      ClickItem(d, ui::IDOK);
      EXPECT_TRUE(d.Item(r.focus)->HasFocus()) << r.box;
    });
    EXPECT_EQ(code, -7) << r.box;
    ASSERT_EQ(f.boxes.boxes.size(), 1u) << r.box;
    EXPECT_EQ(f.boxes.boxes[0], r.box);
    EXPECT_EQ(f.boxes.icons[0], ui::MB_ICONQUESTION);
    EXPECT_FALSE(f.host.settings.cameras[0]);  // nothing taken
  }
}

TEST(AddServerDlg, AFiftyFirstCameraIsRefused) {
  Fixture f;
  for (auto& c : f.host.settings.cameras) c = std::make_unique<CCamInfo>();
  f.host.settings.lastCamera = 49;
  D d(nullptr, f.host, true, 0);
  EXPECT_EQ(RunModal(d,
                     [&] {
                       Type(d, D::kAddress, "10.0.0.1");
                       Type(d, D::kId, "root");
                       Type(d, D::kPassword, "wasp");
                       ClickItem(d, ui::IDOK);
                     }),
            -7);
  EXPECT_EQ(f.boxes.boxes.back(), "Warning : Registered Cameras are full");
  EXPECT_EQ(f.host.settings.lastCamera, 49);
}

TEST(AddServerDlg, TheListFormListsEachDeviceOnceAndHoldsTheNotifyWindowUntilTheEnd) {
  Fixture f;
  D d(nullptr, f.host, true, 0);
  const int code = RunModal(d, [&] {
    ClickItem(d, D::kFormToggle);
    EXPECT_FALSE(d.ManualForm());
    EXPECT_EQ(d.height(), D::kListHeight);
    EXPECT_TRUE(d.Item(D::kList)->isVisible());
    EXPECT_TRUE(d.IsNotifyWindow());
    EXPECT_EQ(FakeDiscovery::window, d.hwnd());
    EXPECT_EQ(FakeDiscovery::calls, (std::vector<std::string>{"set", "search -1"}));
    auto* list = d.ItemAs<ui::ReportList>(D::kList);
    Answer(d, {10, 0, 0, 2}, "cam-000", 7, true);
    Answer(d, {10, 0, 0, 2}, "cam-000 remote", 7, true);  // the same device from a remote scan
    Answer(d, {10, 0, 0, 3}, "cam-001", 4, false);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 1), "10.0.0.2");
    EXPECT_EQ(list->GetItemText(1, 3), "disabled");
    for (int i = 0; i < 60; ++i) Answer(d, {10, 0, 1, static_cast<std::uint8_t>(i)}, "n", 1, true);
    EXPECT_EQ(list->GetItemCount(), 50);
    ClickItem(d, D::kRefresh);
    EXPECT_EQ(list->GetItemCount(), 0);
    Answer(d, {10, 0, 0, 3}, "cam-001", 4, false);
    Answer(d, {10, 0, 0, 2}, "cam-000", 17, true);
    // Choosing a row: address and name from it, one channel, the audio as it says.
    ClickRow(list, 1);
    EXPECT_EQ(d.GetItemText(D::kAddress), "10.0.0.2");
    EXPECT_EQ(d.GetItemText(D::kName), "cam-000");
    EXPECT_FALSE(d.Item(D::kUdp)->isEnabled());
    EXPECT_TRUE(d.Item(D::kEnableSpeaker)->isEnabled());
    ClickRow(list, 0);
    EXPECT_FALSE(d.Item(D::kEnableSpeaker)->isEnabled());  // "disabled" audio
    ClickRow(list, 1);
    Type(d, D::kId, "root");
    Type(d, D::kPassword, "wasp");
    ClickItem(d, ui::IDOK);
  });
  EXPECT_EQ(code, ui::IDOK);
  EXPECT_EQ(FakeDiscovery::calls.back(), "release");
  EXPECT_EQ(FakeDiscovery::window, 0u);
  const CCamInfo& cam = *f.host.settings.cameras[0];
  EXPECT_EQ(cam.m_modelCode, 17);  // the row's code, of the selected type 7
  EXPECT_EQ(cam.m_modelNumber, 7);
  EXPECT_STREQ(cam.GetAddress(), "10.0.0.2");
}

TEST(AddServerDlg, ScansAndSearchesThatCannotStartSaySo) {
  Fixture f;
  FakeDiscovery::searchResult = 48;
  D d(nullptr, f.host, true, 0);
  RunModal(d, [&] {
    ClickItem(d, D::kFormToggle);
    EXPECT_NE(f.boxes.boxes.back().find("could not start"), std::string::npos);
    EXPECT_NE(f.boxes.boxes.back().find("(48)"), std::string::npos);
    Type(d, D::kRemoteAddress, "abc");
    ClickItem(d, D::kScan);
    EXPECT_EQ(f.boxes.boxes.back(), "Invalid Address\nInput again..");
    Type(d, D::kRemoteAddress, "no.such.host");
    Type(d, D::kRemotePort, "70000");
    ClickItem(d, D::kScan);
    EXPECT_EQ(f.boxes.boxes.back(), "Write a PORT Number, Please!!!");
    Type(d, D::kRemotePort, "32154");
    FakeDiscovery::scanResult = 2005;
    ClickItem(d, D::kScan);
    EXPECT_EQ(f.boxes.boxes.back(), "Host Name is Invalid");
    EXPECT_EQ(FakeDiscovery::calls.back(), "scan no.such.host 32154");
  });
  EXPECT_EQ(FakeDiscovery::calls.back(), "release");  // destroyed without OK: released too
}

TEST(AddServerDlg, GuestTypeEightAndTypeZerosAudioPorts) {
  Fixture f;
  D d(nullptr, f.host, true, 0);
  const int code = RunModal(d, [&] {
    ClickItem(d, D::kGuest);
    EXPECT_TRUE(d.Restricted());
    EXPECT_EQ(d.GetItemText(D::kId), GuestLoginId());
    EXPECT_FALSE(d.Item(D::kId)->isEnabled());
    EXPECT_FALSE(d.Item(D::kEnableMic)->isEnabled());
    auto* type = d.ItemAs<ui::ComboBox>(D::kServerType);
    type->SetCurSel(8);
    d.Send(ui::WM_COMMAND, ui::MakeWParam(D::kServerType, ui::CBN_SELCHANGE), 0);
    EXPECT_EQ(Inner<QSpinBox>(d.Item(D::kChannelSpin))->value(), 4);
    Type(d, D::kAddress, "10.0.0.7");
    Type(d, D::kPort, "2000");
    ClickItem(d, ui::IDOK);
  });
  EXPECT_EQ(code, ui::IDOK);
  const CCamInfo& cam = *f.host.settings.cameras[0];
  EXPECT_STREQ(cam.GetID(), GuestLoginId().c_str());
  EXPECT_STREQ(cam.GetPassword(), GuestLoginId().c_str());
  EXPECT_EQ(cam.m_enableMic, 0);
  EXPECT_EQ(cam.GetChannel(), 4);
  EXPECT_TRUE(cam.IsRestrictedLogin());
  // Type 0 stores the video port as both audio ports.
  Fixture g;
  D d0(nullptr, g.host, true, 0);
  RunModal(d0, [&] {
    d0.ItemAs<ui::ComboBox>(D::kServerType)->SetCurSel(0);
    Type(d0, D::kAddress, "10.0.0.8");
    Type(d0, D::kPort, "3000");
    Type(d0, D::kId, "root");
    Type(d0, D::kPassword, "wasp");
    ClickItem(d0, ui::IDOK);
  });
  EXPECT_EQ(g.host.settings.cameras[0]->GetAudioPort(1), 3000);
  EXPECT_EQ(g.host.settings.cameras[0]->GetAudioPort(2), 3000);
}

TEST(AddServerDlg, ModifyShowsTheCameraAndTheSpeakerOffSilencesItsShownChannels) {
  Fixture f;
  auto cam = std::make_unique<CCamInfo>();
  cam->SetAlias("Yard");
  cam->SetAddress("10.0.0.5");
  cam->SetPort(1900);
  cam->SetChannel(4);
  cam->SetID("admin");
  cam->SetPassword("pw");
  cam->SetFps(12);
  cam->m_modelNumber = 3;
  cam->m_enableAudio = 1;
  cam->m_enableSpeaker = 1;
  cam->m_displayFlag[1] = 1;
  cam->m_viewIndex[1] = 6;
  f.host.settings.cameras[0] = std::move(cam);
  D d(nullptr, f.host, false, 0);
  const int code = RunModal(d, [&] {
    EXPECT_EQ(d.windowTitle().toStdString(), "Modify Server Info.");
    EXPECT_FALSE(d.Item(D::kFormToggle)->isVisible());
    EXPECT_EQ(d.GetItemText(D::kAddress), "10.0.0.5");
    EXPECT_EQ(d.GetItemText(D::kPort), "1900");
    EXPECT_EQ(d.ItemAs<ui::ComboBox>(D::kFps)->GetCurSel(), 18);  // 30 - 12
    EXPECT_EQ(d.ItemAs<ui::ComboBox>(D::kServerType)->GetCurSel(), 3);
    EXPECT_FALSE(d.Item(D::kChannelSpin)->isEnabled());
    EXPECT_EQ(d.IsChecked(D::kEnableSpeaker), ui::BST_CHECKED);
    ClickItem(d, D::kEnableSpeaker);
    EXPECT_FALSE(f.host.views[6].audio);
    EXPECT_TRUE(f.host.views[0].audio);
    Type(d, D::kName, "Yard 2");
    ClickItem(d, ui::IDOK);
  });
  EXPECT_EQ(code, ui::IDOK);
  EXPECT_STREQ(f.host.settings.cameras[0]->GetAlias(), "Yard 2");
  EXPECT_EQ(f.host.settings.cameras[0]->m_enableSpeaker, 0);
  EXPECT_EQ(f.host.settings.cameras[1], nullptr);
}

TEST(AddServerDlg, OpenAndCloseCyclesRestoreTheCountAndTheNotifyWindow) {
  Fixture f;
  for (int i = 0; i < 50; ++i) {
    D d(nullptr, f.host, true, 0);
    d.CreateModeless();
    if (i % 2) d.Send(ui::WM_COMMAND, ui::MakeWParam(D::kFormToggle, ui::BN_CLICKED), 0);
    if (i % 3 == 0) d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDCANCEL, ui::BN_CLICKED), 0);
  }
  EXPECT_EQ(GetOpenDialogCount(), 0);
  EXPECT_EQ(FakeDiscovery::window, 0u);
  int sets = 0, releases = 0;
  for (const std::string& c : FakeDiscovery::calls) sets += c == "set", releases += c == "release";
  EXPECT_EQ(sets, 25);
  EXPECT_EQ(releases, 25);
}

}  // namespace
}  // namespace mgr
