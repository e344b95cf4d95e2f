#include "manager/ui/ptz_pad_dlg.h"

#include "manager/ui/dialog_pictures.h"
#include "manager/ui/dialog_placement.h"
#include "manager/ui/hold_button.h"
#include "ui/painter.h"

namespace mgr {
namespace {

// The close button: a hold button like the others, whose release over it also ends the pad.
class PadCloseButton : public CHoldButton {
 public:
  PadCloseButton(ui::Dialog* pad) : CHoldButton(pad, CPtzPadDlg::kClose, false), pad_(pad) {}

 protected:
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override {
    const bool over = p.x >= 0 && p.y >= 0 && p.x < width() && p.y < height();
    CHoldButton::OnLButtonUp(keys, p);
    if (over) pad_->EndDialog(ui::IDOK);
  }

 private:
  ui::Dialog* pad_;
};

struct Place {
  int id, x, y, w, h, picture;
};
constexpr Place kPlaces[] = {
    {CPtzPadDlg::kClose, 139, 10, 18, 18, pictures::kPadClose},
    {CPtzPadDlg::kUp, 69, 35, 25, 25, pictures::kPadUp},
    {CPtzPadDlg::kDown, 69, 95, 25, 25, pictures::kPadDown},
    {CPtzPadDlg::kLeft, 40, 63, 25, 25, pictures::kPadLeft},
    {CPtzPadDlg::kRight, 99, 63, 25, 25, pictures::kPadRight},
    {CPtzPadDlg::kEnter, 74, 68, 15, 15, pictures::kPadEnter},
};

}  // namespace

ui::DialogTemplate CPtzPadDlg::Template() {
  ui::DialogTemplate t{"PTZ", 164, 151, {}};
  for (const Place& p : kPlaces)
    t.controls.push_back({p.id, ui::ControlKind::Custom, ui::Rect::FromXYWH(p.x, p.y, p.w, p.h), ""});
  return t;
}

CPtzPadDlg::CPtzPadDlg(ui::Window* parent, bool fullScreen) : ui::Dialog(Template(), parent), fullScreen_(fullScreen) {
  setWindowFlag(Qt::FramelessWindowHint);
  SetEnterKeyEnabled(false);
  for (const Place& p : kPlaces) {
    CHoldButton* b = p.id == kClose ? new PadCloseButton(this) : new CHoldButton(this, p.id, true);
    b->LoadBitmaps(p.picture, p.picture + 1);
    if (p.id != kClose) b->SetMovement(true);
    Attach(p.id, b);
  }
  Button(kLeft)->SetPtzMove(-kSpeed, 0, 0);
  Button(kRight)->SetPtzMove(kSpeed, 0, 0);
  Button(kUp)->SetPtzMove(0, kSpeed, 0);
  Button(kDown)->SetPtzMove(0, -kSpeed, 0);
  Button(kEnter)->SetPtzValue(kSpeed);
}

CPtzPadDlg::~CPtzPadDlg() { Destroy(); }

CHoldButton* CPtzPadDlg::Button(int id) const { return ItemAs<CHoldButton>(id); }

bool CPtzPadDlg::OnInitDialog() {
  MoveWindow(FromMainWindow(779, 247, 164, 151));
  return true;
}

void CPtzPadDlg::OnEraseBackground(ui::Painter& p) {
  static const ui::Bitmap background = LoadBitmapResource(pictures::kPtzPadBackground);
  p.FillRect(ClientRect(), 0x241C18);
  if (!fullScreen_ && !background.IsNull()) p.DrawBitmap(background, 0, 0);
}

}  // namespace mgr
