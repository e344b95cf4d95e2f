#include "manager/ui/talk_channel_dlg.h"

#include "manager/core/small_dialogs_model.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/dialog_placement.h"
#include "manager/ui/text_button.h"
#include "ui/buttons.h"
#include "ui/text_controls.h"

namespace mgr {

ui::DialogTemplate CTalkChannelDlg::Template() {
  ui::DialogTemplate t{"Talk Channel", 200, 300, {}};
  t.controls = {
      {kSingle, ui::ControlKind::Radio, ui::Rect::FromXYWH(10, 15, 80, 20), "Single", ui::WS_GROUP},
      {kMulti, ui::ControlKind::Radio, ui::Rect::FromXYWH(95, 15, 80, 20), "Multi"},
      {kGroup, ui::ControlKind::GroupBox, ui::Rect::FromXYWH(10, 40, 172, 135), "Select Channel"},
      {kInfo, ui::ControlKind::Edit, ui::Rect::FromXYWH(10, 185, 172, 75), "", ui::ES_READONLY},
      {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(120, 267, 60, 20), "OK", ui::BS_DEFPUSHBUTTON},
  };
  return t;
}

CTalkChannelDlg::CTalkChannelDlg(ui::Window* parent, const TalkChannelSetup& setup)
    : ui::Dialog(Template(), parent),
      single_(setup.single),
      multi_(!setup.single),
      talk_(setup.talk),
      division_(setup.division) {
  SetEscapeKeyEnabled(false);
  for (int v = 0; v < 16; ++v) {
    auto* cell = new CTextButton(this, kFirstCell + v);
    cell->SetText(" ");
    cell->ShowWindow(false);
    cells_[static_cast<std::size_t>(v)] = cell;
    // The cell tells the main window of its click; the dialog lights it as the flag flips.
    hooks_[static_cast<std::size_t>(v)] =
        ui::HookWindow(cell->hwnd(),
                       [this, v, cell](ui::HWND, ui::UINT m, ui::WPARAM wp, ui::LPARAM lp,
                                       const ui::NextHandler& next) -> ui::LRESULT {
                         if (m != ui::WM_LBUTTONUP) return next(m, wp, lp);
                         const bool counts = cell->IsCellEnabled() && multi_;
                         const ui::LRESULT r = next(m, wp, lp);
                         if (counts) CellReleased(v);
                         return r;
                       });
  }
}

CTalkChannelDlg::~CTalkChannelDlg() { Destroy(); }

void CTalkChannelDlg::OnDestroy() {
  for (std::size_t v = 0; v < 16; ++v)
    if (hooks_[v] && cells_[v])
      (void)ui::UnhookWindow(cells_[v]->hwnd(), hooks_[v]);  // a cell that is gone took its hook with it
  hooks_.fill(0);
}

CTextButton* CTalkChannelDlg::CellButton(int view) const {
  return view >= 0 && view < 16 ? cells_[static_cast<std::size_t>(view)] : nullptr;
}

bool CTalkChannelDlg::OnInitDialog() {
  MoveWindow(FromMainWindow(779, 172, 200, 300));
  PlaceCells();
  SetChecked(kSingle, single_ ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  SetChecked(kMulti, multi_ ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  ShowMode();
  return true;
}

void CTalkChannelDlg::PlaceCells() {
  for (CTextButton* c : cells_) c->ShowWindow(false);
  const std::vector<CellBox> boxes = TalkChannelCells(division_);
  for (std::size_t i = 0; i < boxes.size() && i < cells_.size(); ++i) {
    cells_[i]->SetPosition(boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h);
    cells_[i]->SetText(" ");
    cells_[i]->ShowWindow(true);
    cells_[i]->raise();
  }
}

int CTalkChannelDlg::ShownCells() const {
  int n = 0;
  for (const CTextButton* c : cells_) n += c->isVisibleTo(this) ? 1 : 0;
  return n;
}

void CTalkChannelDlg::ShowMode() {
  for (std::size_t v = 0; v < 16; ++v) {
    cells_[v]->SetDisabled(single_);
    cells_[v]->SetFaceColor(!single_ && talk_[v] ? kTalkColour : kSilentColour);
  }
}

void CTalkChannelDlg::CellReleased(int view) {
  auto& flag = talk_[static_cast<std::size_t>(view)];
  flag = !flag;
  cells_[static_cast<std::size_t>(view)]->SetFaceColor(flag ? kTalkColour : kSilentColour);
}

void CTalkChannelDlg::SetInfoText(const std::string& text) { SetItemText(kInfo, text); }

void CTalkChannelDlg::OnCommand(int id, int code, ui::HWND) {
  if (code != ui::BN_CLICKED) return;
  if (id == kSingle) {
    single_ = true, multi_ = false;
    ShowMode();
    NotifyMainWindow(WM_CTRL_CLICKED, kSingle, 0);
  } else if (id == kMulti) {
    multi_ = true, single_ = false;
    ShowMode();
    NotifyMainWindow(WM_CTRL_CLICKED, kMulti, 0);
  }
}

}  // namespace mgr
