#include "manager/ui/channel_select_dlg.h"

#include "manager/ui/color_static.h"
#include "manager/ui/ctrl_messages.h"
#include "ui/buttons.h"
#include "ui/font.h"
#include "ui/keys.h"
#include "ui/text_controls.h"

namespace mgr {
namespace {
constexpr int kLabel = 1084;
constexpr int kButtonWidth = 20, kHeight = 23, kAllOffWidth = 56;
}  // namespace

ui::DialogTemplate CChannelSelectDlg::Template() {
  ui::DialogTemplate t{"", 25 + 16 * kButtonWidth + kAllOffWidth, kHeight, {}};
  t.child = true;
  for (int i = 0; i < 16; ++i)
    t.controls.push_back({kChannelButtonFirst + i, ui::ControlKind::CheckBox,
                          ui::Rect::FromXYWH(25 + i * kButtonWidth, 0, kButtonWidth, kHeight), std::to_string(i + 1),
                          ui::BS_PUSHLIKE});
  t.controls.push_back({kAllOffButton, ui::ControlKind::Button,
                        ui::Rect::FromXYWH(25 + 16 * kButtonWidth, 0, kAllOffWidth, kHeight), "ALL OFF"});
  t.controls.push_back({kLabel, ui::ControlKind::Custom, ui::Rect::FromXYWH(0, 0, 25, kHeight), ""});
  return t;
}

CChannelSelectDlg::CChannelSelectDlg(ui::Window* cell, int view) : ui::Dialog(Template(), cell), view_(view) {
  const ui::Font arial = ui::Font::Create("Arial", 12);
  for (int id = kChannelButtonFirst; id <= kAllOffButton; ++id)
    if (ui::Window* b = Item(id)) b->SetFont(arial);
  label_ = new CColorStatic(this, kLabel, 0, ui::SS_CENTER);
  Attach(kLabel, label_);
  label_->SetText("0");
  CreateModeless();
  Place(false);
}

CChannelSelectDlg::~CChannelSelectDlg() { Destroy(); }

void CChannelSelectDlg::Place(bool show) {
  ui::Window* cell = ParentWindow();
  if (!show || cell == nullptr) {
    MoveWindow(-10000, -10000, 0, 0);
    ShowWindow(false);
    return;
  }
  const int w = cell->width() >= 350 ? 148 : 25;
  MoveWindow(cell->width() - w, cell->height() - kHeight, w, kHeight);
  ShowWindow(true);
  raise();
}

// The label sits at the client origin, above the buttons.
void CChannelSelectDlg::OnSize(int, int) { ShowLabel(); }

void CChannelSelectDlg::ShowLabel() {
  if (!label_) return;
  label_->MoveWindow(0, 0, 25, kHeight);
  label_->ShowWindow(true);
  label_->raise();
}

void CChannelSelectDlg::Notify(int id, int state) {
  NotifyMainWindow(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(id), PackChannelPopupValue(view_, state));
}

void CChannelSelectDlg::OnCommand(int id, int code, ui::HWND) {
  if (code != ui::BN_CLICKED) return;
  if (id >= kChannelButtonFirst && id <= kChannelButtonLast) {
    const bool checked = IsChecked(id) == ui::BST_CHECKED;
    const ChannelSelectModel::Outcome out = model_.Click(id, checked);
    if (out.uncheck) {
      SetChecked(out.uncheck, ui::BST_UNCHECKED);
      Invalidate();
    }
    for (const auto& n : out.notices) Notify(n.id, n.state);
    label_->SetText(std::to_string(model_.Label()));
  } else if (id == kAllOffButton) {
    const int last = model_.LastChecked();
    const bool lastChecked = last != 0 && IsChecked(last) == ui::BST_CHECKED;
    for (int b = kChannelButtonFirst; b <= kChannelButtonLast; ++b) SetChecked(b, ui::BST_UNCHECKED);
    const auto notices = model_.AllOff(lastChecked);
    if (!notices.empty()) label_->SetText("0");
    for (const auto& n : notices) Notify(n.id, n.state);
  }
}

// Keys belong to the main window (its key handling and shortcuts); Enter and Escape go nowhere.
void CChannelSelectDlg::OnKeyDown(unsigned vk) {
  if (vk == ui::VK_RETURN || vk == ui::VK_ESCAPE) return;
  if (ui::Window* main = ui::MainWindow()) main->SetFocus();
}

void CChannelSelectDlg::OnKeyUp(unsigned) {
  if (ui::Window* main = ui::MainWindow()) main->SetFocus();
}

}  // namespace mgr
