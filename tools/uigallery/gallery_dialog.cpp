#include "gallery_dialog.h"

#include <QCoreApplication>
#include <QMenu>

#include "test_card.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/keys.h"
#include "ui/report_list.h"
#include "ui/text_controls.h"
#include "ui/tree_view.h"
#include "ui/value_controls.h"

namespace gallery {

using namespace ui;

namespace {

enum Id {
  kGroup = 100,
  kStatic,
  kPush,
  kCheck,
  kRadio1,
  kRadio2,
  kDigits,
  kPassword,
  kCombo,
  kList,
  kDate,
  kSpin,
  kSlider,
  kProgress,
  kReport = 200,
  kTree,
  kTab,
  kCard,
  kPageText = 300,
  kPageCheck,
};

DialogTemplate Layout() {
  auto r = Rect::FromXYWH;
  return {"UI gallery",
          1000,
          760,
          {
              {kGroup, ControlKind::GroupBox, r(10, 6, 320, 464), "Standard controls", 0},
              {kStatic, ControlKind::Static, r(22, 30, 140, 20), "Static text", 0},
              {kPush, ControlKind::Button, r(170, 26, 140, 28), "Push button", 0},
              {kCheck, ControlKind::CheckBox, r(22, 60, 140, 22), "Check box", 0},
              {kRadio1, ControlKind::Radio, r(170, 60, 70, 22), "Radio 1", WS_GROUP},
              {kRadio2, ControlKind::Radio, r(240, 60, 80, 22), "Radio 2", 0},
              {kDigits, ControlKind::Edit, r(22, 92, 140, 24), "9000", ES_NUMBER},
              {kPassword, ControlKind::Edit, r(170, 92, 140, 24), "secret", ES_PASSWORD},
              {kCombo, ControlKind::ComboBox, r(22, 126, 140, 26), "", CBS_DROPDOWNLIST},
              {kDate, ControlKind::DatePicker, r(170, 126, 140, 26), "", 0},
              {kList, ControlKind::ListBox, r(22, 162, 140, 110), "", 0},
              {kSpin, ControlKind::Spin, r(170, 162, 140, 26), "", 0},
              {kSlider, ControlKind::Slider, r(170, 198, 140, 26), "", 0},
              {kProgress, ControlKind::Progress, r(170, 234, 140, 20), "", 0},
              {kReport, ControlKind::ReportList, r(340, 10, 650, 200), "", 0},
              {kTree, ControlKind::Tree, r(340, 220, 200, 250), "", 0},
              {kTab, ControlKind::Tab, r(550, 220, 440, 250), "", 0},
              {kCard, ControlKind::Custom, r(10, 480, 980, 270), "", 0},
              {IDOK, ControlKind::Button, r(22, 432, 140, 28), "Close", BS_DEFPUSHBUTTON},
          }};
}

DialogTemplate Page(const char* caption, int variant) {
  auto r = Rect::FromXYWH;
  if (variant == 0)
    return {caption,
            430,
            210,
            {{kPageText, ControlKind::Static, r(10, 10, 400, 40), "A child dialog hosted by the tab control.", 0},
             {kPageCheck, ControlKind::CheckBox, r(10, 56, 200, 22), "Enable speaker", 0}},
            true};
  return {caption, 430, 210, {{kPageText, ControlKind::Edit, r(10, 10, 200, 24), "Second page", 0}}, true};
}

}  // namespace

GalleryDialog::GalleryDialog() : Dialog(Layout()) {}
GalleryDialog::~GalleryDialog() = default;

std::unique_ptr<PopupMenu> GalleryDialog::BuildMenu() {
  auto menu = std::make_unique<PopupMenu>();
  const Bitmap icons = IconStrip(4);
  menu->SetDrawer(&drawer_);
  menu->Append(MF_STRING, 32779, "Normal Screen\t" + KeyName(VK_ESCAPE), icons.Cell(0, 16));
  menu->Append(MF_CHECKED, 32768, "Lock Full Screen");
  menu->AppendSeparator();
  menu->Append(MF_GRAYED, 32777, "Stop REC.", icons.Cell(3, 16));
  menu->Append(MF_STRING, 32799, "Show Recording Options\tCtrl+" + KeyName('R'), icons.Cell(2, 16));
  menu->Append(MF_GRAYED, 32776, "Close");
  return menu;
}

void GalleryDialog::Fill() {
  ItemAs<CheckBox>(kCheck)->SetCheck(BST_CHECKED);
  ItemAs<RadioButton>(kRadio2)->SetCheck(BST_CHECKED);
  auto* combo = ItemAs<ComboBox>(kCombo);
  combo->AddString("TUVA");
  combo->AddString("KIRVAN");
  combo->SetCurSel(0);
  auto* list = ItemAs<ListBox>(kList);
  for (const char* d : {"C:\\ Local Disk", "D:\\ Recordings", "E:\\ Network"}) list->AddString(d);
  list->SetCurSel(1);
  ItemAs<DatePicker>(kDate)->SetDate(2026, 12, 19);
  auto* spin = ItemAs<SpinBox>(kSpin);
  spin->SetRange(1, 127);
  spin->SetPos(40);
  auto* slider = ItemAs<Slider>(kSlider);
  slider->SetRange(1, 127);
  slider->SetPos(64);
  auto* progress = ItemAs<ProgressBar>(kProgress);
  progress->SetRange(0, 100);
  progress->SetPos(65);
  SetToolTip(Item(kPush), "Tooltip of the push button");
  SetToolTipDelay(160);

  auto* report = ItemAs<ReportList>(kReport);
  report->SetImageList(IconStrip(4), 16);
  report->EnableCheckBoxes(true);
  report->SetFullRowSelect(true);
  const struct {
    const char* text;
    int width;
  } columns[] = {{"Server Name", 120}, {"Channel", 60}, {"Day", 60},
                 {"Start Time", 140},  {"Period", 80},  {"State", 170}};
  for (int c = 0; c < 6; ++c) report->InsertColumn(c, columns[c].text, columns[c].width);
  const char* rows[][5] = {{"Front door", "1", "Mon", "2026-12-19 08:00", "10 min"},
                           {"Parking", "2", "Tue", "2026-12-19 22:00", "4 h"},
                           {"Lobby", "4", "Sun", "2026-12-20 06:30", "20 min"}};
  for (int i = 0; i < 3; ++i) {
    report->InsertItem(i, rows[i][0], i);
    for (int c = 1; c < 5; ++c) report->SetItemText(i, c, rows[i][c]);
    report->SetItemData(i, static_cast<std::uintptr_t>(i));
  }
  report->SetItemText(0, 5, "Done");
  report->SetCellColors(0, 5, 0x000000, 0x00FF00);
  report->SetItemText(1, 5, "Refused");
  report->SetCellColors(1, 5, 0xFFFFFF, 0x0000FF);
  report->SetProgress(2, 5, 40);
  report->SetCheck(0, true);
  report->SelectRow(1);

  auto* tree = ItemAs<TreeView>(kTree);
  tree->SetImageList(IconStrip(10), 16, 0x000000);
  tree->SetColors(0xFFFFFF, 0x000000);
  for (const char* server : {"192.168.0.10", "camera.example"}) {
    const TreeItem s = tree->InsertItem(server, 0, 0);
    for (int ch = 1; ch <= 4; ++ch) tree->InsertItem("CH #" + std::to_string(ch), ch, ch, s);
    tree->Expand(s, true);
  }
  tree->SelectItem(tree->GetChildItem(tree->GetChildItem(kTreeRoot)));

  auto* tab = ItemAs<TabControl>(kTab);
  tab->InsertItem(0, "General");
  tab->InsertItem(1, "Recording");
  for (int i = 0; i < 2; ++i) {
    auto* page = new Dialog(Page(i ? "Recording" : "General", i), this);
    page->CreateModeless();
    tab->SetPage(i, page);
  }
  tab->SetCurSel(0);

  menu_ = BuildMenu();
  auto q = menu_->BuildQMenu();
  q->adjustSize();
  q->setActiveAction(q->actions().front());  // shows the selected look
  Attach(kCard, new TestCard(this, q->grab().toImage()));
}

bool GalleryDialog::OnInitDialog() {
  Fill();
  return true;
}

void GalleryDialog::OnCommand(int, int, HWND) {}

void GalleryDialog::OnContextMenu(Window*, Point screen) { menu_->Track(screen, this, TPM_RETURNCMD); }

}  // namespace gallery
