// Every manager dialog opened and closed many times (modeless, closed by OK, Cancel, its close
// box or simply destroyed): the open-dialog count comes back to 0 each time, the add-server
// dialog lets the discovery notify window go, and under ASan nothing is left behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fake_dialog_host.h"
#include "manager/ui/add_server_info_dlg.h"
#include "manager/ui/change_save_folder_dlg.h"
#include "manager/ui/channel_select_dlg.h"
#include "manager/ui/counted_dialog.h"
#include "manager/ui/indicator_dlg.h"
#include "manager/ui/notice_dlg.h"
#include "manager/ui/password_dlg.h"
#include "manager/ui/please_wait_dlg.h"
#include "manager/ui/ptz_pad_dlg.h"
#include "manager/ui/system_setting_dlg.h"
#include "manager/ui/talk_channel_dlg.h"
#include "ui/buttons.h"
#include "ui/message.h"

namespace mgr {
namespace {

using namespace mgr::testing;

int Refuse(const char*) { return 0; }

struct Case {
  const char* name;
  std::function<std::unique_ptr<ui::Dialog>(FakeDialogHost&, ui::Window*)> make;
};

TEST(DialogCycles, EachOpensAndClosesAThousandTimesLeavingNothingCounted) {
  FakeStore::Reset();
  FakeDiscovery::Reset();
  FakeDialogHost host;
  BoxRecorder boxes;  // the refusals' boxes answered at once
  ui::Window cell;    // the pop-ups' cell
  cell.ShowWindow(true);
  TalkChannelSetup multi;
  multi.single = false;
  multi.division = 7;
  const Case cases[] = {
      {"password", [](FakeDialogHost&, ui::Window*) { return std::make_unique<CPasswordDlg>(nullptr, Refuse); }},
      {"addserver",
       [](FakeDialogHost& h, ui::Window*) { return std::make_unique<CAddServerInfoDlg>(nullptr, h, true, 0); }},
      {"settings", [](FakeDialogHost& h, ui::Window*) { return std::make_unique<CSystemSettingDlg>(nullptr, h); }},
      {"savefolder", [](FakeDialogHost& h, ui::Window*) { return std::make_unique<CChangeSaveFolderDlg>(nullptr, h); }},
      {"notice", [](FakeDialogHost&, ui::Window*) { return std::make_unique<CNoticeDlg>(nullptr); }},
      {"pleasewait", [](FakeDialogHost&, ui::Window*) { return std::make_unique<CPleaseWaitDlg>(nullptr); }},
      {"ptzpad", [](FakeDialogHost&, ui::Window*) { return std::make_unique<CPtzPadDlg>(nullptr, false); }},
      {"talkchannel", [&](FakeDialogHost&, ui::Window*) { return std::make_unique<CTalkChannelDlg>(nullptr, multi); }},
      {"channelselect", [](FakeDialogHost&, ui::Window* c) { return std::make_unique<CChannelSelectDlg>(c, 0); }},
      {"indicator", [](FakeDialogHost&, ui::Window* c) { return std::make_unique<CIndicatorDlg>(c); }},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 1000; ++i) {
      auto d = c.make(host, &cell);
      d->CreateModeless();
      switch (i % 4) {
        case 0: d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, ui::BN_CLICKED), 0); break;
        case 1: d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDCANCEL, ui::BN_CLICKED), 0); break;
        case 2: d->Send(ui::WM_CLOSE, 0, 0); break;
        default: break;  // destroyed with the object
      }
      d.reset();
      ASSERT_EQ(GetOpenDialogCount(), 0) << c.name << " cycle " << i;
    }
    EXPECT_EQ(FakeDiscovery::window, 0u) << c.name;
  }
}

}  // namespace
}  // namespace mgr
