#include "index_scan_dlg.h"

#include "ui/messaging.h"
#include "ui/value_controls.h"
#include "viewer/core/viewer_texts.h"

namespace viewer::app {

namespace {
constexpr int IDC_PROGRESS = 1043, IDC_TEXT = 1047;
constexpr ui::UINT WM_SCAN_PROGRESS = ui::WM_APP + 0x220, WM_SCAN_DONE = ui::WM_APP + 0x221;

ui::DialogTemplate scanTemplate() {
  ui::DialogTemplate t;
  t.caption = "QMXViewer";
  t.width = 300;
  t.height = 110;
  t.controls = {{IDC_TEXT, ui::ControlKind::Static, {12, 10, 288, 60}, ""},
                {IDC_PROGRESS, ui::ControlKind::Progress, {12, 70, 288, 90}, ""}};
  return t;
}

std::string text(int number) { return viewer::ViewerText(number); }
}  // namespace

CIndexScanDlg::CIndexScanDlg(ui::Window* parent, std::shared_ptr<viewer::CParser> parser)
    : ui::Dialog(scanTemplate(), parent), parser_(std::move(parser)) {}

bool CIndexScanDlg::OnInitDialog() {
  SetItemText(IDC_TEXT, text(viewer::kTextScanWait));
  if (auto* bar = ItemAs<ui::ProgressBar>(IDC_PROGRESS)) {
    bar->SetRange(0, 100);
    bar->SetPos(0);
  }
  const ui::HWND self = hwnd();
  // The worker only posts: its progress and its end reach the dialog on its own thread.
  // A dialog that is gone hears nothing of the scan.
  const bool started = job_.start(
      parser_, [self](int percent) { (void)ui::PostMessage(self, WM_SCAN_PROGRESS, ui::WPARAM(percent), 0); },
      [self](const viewer::RebuildResult&) { (void)ui::PostMessage(self, WM_SCAN_DONE, 0, 0); });
  if (!started) (void)ui::PostMessage(self, WM_SCAN_DONE, 0, 0);
  return true;
}

void CIndexScanDlg::OnCancel() { SetItemText(IDC_TEXT, text(viewer::kTextScanCantQuit)); }

void CIndexScanDlg::OnClose() {
  if (done_) EndDialog(ui::IDOK);
}

ui::LRESULT CIndexScanDlg::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM) {
  if (msg == WM_SCAN_PROGRESS) {
    if (auto* bar = ItemAs<ui::ProgressBar>(IDC_PROGRESS)) bar->SetPos(int(wp));
  } else if (msg == WM_SCAN_DONE) {
    job_.wait(std::chrono::seconds(3));
    result_ = job_.result();
    done_ = true;
    EndDialog(ui::IDOK);
  }
  return 0;
}

}  // namespace viewer::app
