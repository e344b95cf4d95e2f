#include "manager/ui/notice_dlg.h"

#include "manager/ui/dialog_pictures.h"
#include "manager/ui/dialog_placement.h"
#include "manager/ui/image_static.h"
#include "manager/ui/picture_window.h"
#include "ui/text_controls.h"

namespace mgr {
namespace {
constexpr int kEdit = 1170, kPicture = 1058;
constexpr std::uint32_t kBlinkTimer = 0;
constexpr int kWidth = 330, kHeight = 130;
}  // namespace

ui::DialogTemplate CNoticeDlg::Template() {
  ui::DialogTemplate t{"QMX Manager", kWidth, kHeight, {}};
  t.controls = {{kPicture, ui::ControlKind::Custom, ui::Rect::FromXYWH(12, 12, 48, 48), ""},
                {kEdit, ui::ControlKind::Edit, ui::Rect::FromXYWH(72, 12, 246, 64), "", ui::ES_READONLY},
                {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(125, 88, 80, 28), "OK", ui::BS_DEFPUSHBUTTON}};
  return t;
}

CNoticeDlg::CNoticeDlg(ui::Window* parent) : ui::Dialog(Template(), parent) {
  auto* picture = new PictureWindow(this, kPicture);
  picture->ShowPicture(LoadBitmapResource(pictures::kNoticePicture));
  Attach(kPicture, picture);
}

CNoticeDlg::~CNoticeDlg() { Destroy(); }

bool CNoticeDlg::OnInitDialog() {
  const ui::Rect r = FromMainWindow(570, 550, width(), height());
  move(r.left, r.top);  // placed, not resized
  SetItemText(kEdit, message_);
  blink_ = true;
  (void)SetTimer(kBlinkTimer, 800);  // on our own window, or one already going
  Tick();
  return true;
}

void CNoticeDlg::Tick() {
  const bool show = !blink_;
  blink_ = !blink_;
  if (ui::Window* p = Item(kPicture)) p->ShowWindow(show);
  if (ui::Window* e = Item(kEdit)) e->ShowWindow(show);
}

bool CNoticeDlg::PictureShown() const {
  const ui::Window* p = Item(kPicture);
  return p && p->isVisible();
}

void CNoticeDlg::OnTimer(std::uint32_t id) {
  if (id == kBlinkTimer) Tick();
}

void CNoticeDlg::OnOK() {
  (void)KillTimer(kBlinkTimer);  // on our own window, or one already going
  blink_ = false;
  EndDialog(ui::IDOK);  // modeless: destroyed
}

void CNoticeDlg::OnDestroy() { (void)KillTimer(kBlinkTimer); }  // on our own window, or one already going

}  // namespace mgr
