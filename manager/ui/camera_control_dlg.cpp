#include "manager/ui/camera_control_dlg.h"

#include <cstdio>

#include "manager/core/camera_panel_model.h"
#include "manager/core/language_table.h"
#include "manager/core/main_window_state.h"
#include "manager/ui/audio_image_button.h"
#include "manager/ui/dialog_pictures.h"
#include "manager/ui/hold_button.h"
#include "manager/ui/image_radio_static.h"
#include "manager/ui/mute_image_button.h"
#include "manager/ui/picture_window.h"
#include "manager/ui/popup_list.h"
#include "manager/ui/popup_list_static.h"
#include "manager/ui/slider_wnd.h"
#include "manager/ui/switch_image_button.h"
#include "ui/choice_controls.h"
#include "ui/painter.h"
#include "ui/value_controls.h"

namespace mgr {
namespace {

// A chooser opens its list below itself when clicked.
class PanelChooser : public CPopupListStatic {
 public:
  using CPopupListStatic::CPopupListStatic;

 protected:
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override {
    CPopupListStatic::OnLButtonUp(keys, p);
    if (p.x >= 0 && p.y >= 0 && p.x < width() && p.y < height()) ShowList();
  }
};

struct LayoutPlace {
  int id, x, y;
};
constexpr LayoutPlace kLayouts[] = {{1020, 40, 61},  {1021, 76, 61},  {1022, 111, 61},  {1023, 146, 61},
                                    {1024, 40, 102}, {1025, 76, 102}, {1052, 111, 102}, {1050, 146, 102}};

struct HoldPlace {
  int id, x, y, picture;
  bool movement;
};
constexpr HoldPlace kHolds[] = {
    {1041, 596, 57, pictures::kPlus, true},
    {1042, 596, 105, pictures::kMinus, true},
    {1049, 712, 57, pictures::kPlus, true},
    {1051, 712, 105, pictures::kMinus, true},
    {1043, 654, 58, pictures::kArrowUp, true},
    {1046, 654, 104, pictures::kArrowDown, true},
    {1044, 632, 80, pictures::kArrowLeft, true},
    {1045, 680, 80, pictures::kArrowRight, true},
    {1100, 656, 81, pictures::kMenuB, false},
    {1048, 540, 57, pictures::kPlus, false},
    {1055, 540, 105, pictures::kMinus, false},
    {1097, 500, 28, pictures::kApply, false},
    {1098, 500, 58, pictures::kApply, false},
    {1099, 500, 88, pictures::kApply, false},
    {1102, 500, 118, pictures::kApply, false},
    {1533, 230, 60, pictures::kOutputOff, false},
    {1061, 230, 100, pictures::kSystemSpeaker, false},
    {1215, 266, 100, pictures::kSystemMicrophone, false},
};

}  // namespace

ui::DialogTemplate CCameraControlDlg::Template() {
  ui::DialogTemplate t{"", 779, 177, {}};
  t.child = true;
  t.controls = {
      {kCombo1094, ui::ControlKind::ComboBox, ui::Rect::FromXYWH(440, 28, 56, 22), ""},
      {kCombo1095, ui::ControlKind::ComboBox, ui::Rect::FromXYWH(440, 58, 56, 22), ""},
      {kCombo1096, ui::ControlKind::ComboBox, ui::Rect::FromXYWH(440, 88, 56, 22), ""},
  };
  return t;
}

CCameraControlDlg::CCameraControlDlg(ui::Window* parent, DialogHost* host)
    : ui::Dialog(Template(), parent), host_(host) {
  SetId(115);
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
  MakeControls();
  CreateModeless();
}

CCameraControlDlg::~CCameraControlDlg() { Destroy(); }

void CCameraControlDlg::MakeControls() {
  for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
    auto* b = new CImageRadioStatic(this, kLayouts[i].id);
    const int k = static_cast<int>(i);
    b->LoadImages(pictures::LayoutFace(k, 0), pictures::LayoutFace(k, 1), pictures::LayoutFace(k, 2), -1,
                  pictures::LayoutFace(k, 3));
    b->MoveWindow(kLayouts[i].x, kLayouts[i].y, 30, 30);
    Attach(kLayouts[i].id, b);
  }
  auto* caption = new CSwitchImageButton(this, 1036);
  caption->LoadBitmaps(pictures::kCaptionSwitch, pictures::kCaptionSwitch + 1, pictures::kCaptionSwitch + 2);
  caption->MoveWindow(194, 24, 30, 25);
  Attach(1036, caption);
  auto* speaker = new CMuteImageButton(this, 1070);
  const MainWindowState* state = GetMainWindowState();
  speaker->LoadBitmaps(pictures::kSpeaker, pictures::kSpeaker + 1, pictures::kSpeaker + 2,
                       state && !state->Mute() ? 1 : 0);
  speaker->MoveWindow(230, 24, 30, 25);
  Attach(1070, speaker);
  auto* mic = new CAudioImageButton(this, 1071);
  mic->LoadBitmaps(pictures::kMicrophone, pictures::kMicrophone + 1, pictures::kMicrophone + 2);
  mic->MoveWindow(266, 24, 30, 25);
  Attach(1071, mic);
  for (const HoldPlace& h : kHolds) {
    auto* b = new CHoldButton(this, h.id, h.movement);
    const bool output = h.picture == pictures::kOutputOff;
    b->LoadBitmaps(h.picture, output ? pictures::kOutputOn : h.picture + 1);
    b->SetMovement(h.movement);
    b->MoveWindow(h.x, h.y, output ? 36 : 25, 23);
    Attach(h.id, b);
  }
  struct Chooser {
    int id, y;
    CPopupList::Kind kind;
    const std::vector<std::string>* items;
    const char* face;
  };
  const Chooser choosers[] = {{kBitrate, 28, CPopupList::kNumericList, &kBitrateItems, "128K"},
                              {kResolution, 58, CPopupList::kResolutionList, &kResolutionItems, "1080P"},
                              {kQuality, 88, CPopupList::kQualityList, &kQualityItems, "0"}};
  for (const Chooser& c : choosers) {
    auto* label = new PanelChooser(this, c.id);
    label->MoveWindow(350, c.y, 66, 20);
    label->SetText(c.face);
    if (CPopupList* list = label->List()) {
      list->SetKind(c.kind);
      for (const std::string& item : *c.items) list->AddString(item);
    }
    Attach(c.id, label);
  }
  for (auto [id, x] : {std::pair{kPanSlider, 649}, {kFocusSlider, 707}, {kZoomSlider, 590}}) {
    auto* s = new CSliderWnd(this, id);
    s->SetRange(1, 127);
    s->SetPos(60);
    s->SetBarColor(0x41DD21);
    s->MoveWindow(x, 140, 52, 12);
    Attach(id, s);
  }
  auto fill = [this](int id, int count) {
    auto* c = ItemAs<ui::ComboBox>(id);
    for (int n = 1; n <= count; ++n) c->AddString(std::to_string(n));
    c->SetCurSel(0);
  };
  fill(kCombo1094, 255);
  fill(kCombo1095, 8);
  fill(kCombo1096, 4);
  for (int slider : {kPanSlider, kFocusSlider, kZoomSlider}) SetSliderSpeed(slider, 60);
}

void CCameraControlDlg::Tip(int id, int number, const char* text) {
  if (ui::Window* w = Item(id)) {
    tips_[id] = GetLangText(number, text);
    ui::SetToolTip(w, tips_[id]);
  }
}

std::string CCameraControlDlg::ToolTipOf(int id) const {
  auto it = tips_.find(id);
  return it == tips_.end() ? std::string() : it->second;
}

bool CCameraControlDlg::OnInitDialog() {
  MoveWindow(0, 590, 779, 177);
  ShowWindow(true);
  static const struct {
    int id, number;
    const char* text;
  } kTips[] = {{1020, 5, "Display Single Screen"},
               {1021, 6, "Display 4-Screen"},
               {1022, 7, "Display 7-Screen"},
               {1023, 8, "Display 9-Screen"},
               {1024, 9, "Display 10-Screen"},
               {1025, 10, "Display 13-Screen"},
               {1052, 11, "Display 16-Screen"},
               {1050, 12, "Expand Full Screen"},
               {1044, 20, "Pan Left Camera!"},
               {1045, 21, "Pan Right Camera!"},
               {1043, 22, "Tilt Up Camera!"},
               {1046, 23, "Tilt Down Camera!"},
               {1041, 24, "Zoom In!"},
               {1042, 25, "Zoom Out!"},
               {1049, 26, "Focus In!"},
               {1051, 27, "Focus Out!"},
               {1036, 39, "Show/Hide Caption"},
               {kBitrate, 40, "Set Bitrate"},
               {kQuality, 41, "Set Quality"},
               {1070, 42, "SPK. On/Off"},
               {1071, 43, "MIC. On/Off"},
               {1061, 44, "System SPK. Control"},
               {1215, 45, "System MIC. Control"},
               {1533, 150, "DIO Control"}};
  for (const auto& t : kTips) Tip(t.id, t.number, t.text);
  // The resolution chooser's own words (the table's text 40 is the bit rate's).
  tips_[kResolution] = "Set Resolution";
  ui::SetToolTip(Item(kResolution), tips_[kResolution]);
  return true;
}

void CCameraControlDlg::SetSliderSpeed(int slider, int speed) {
  for (const ButtonMove& m : SliderMoves(slider, speed))
    if (CHoldButton* b = HoldButton(m.id)) {
      if (m.id == 1049 || m.id == 1051) b->SetPtzValue(static_cast<std::int8_t>(m.value & 0xFF));
      else
        b->SetPtzMove(static_cast<std::int8_t>(m.value & 0xFF), static_cast<std::int8_t>((m.value >> 8) & 0xFF),
                      static_cast<std::int8_t>((m.value >> 16) & 0xFF));
    }
  if (ui::Window* s = Item(slider)) {
    char tip[64];
    std::snprintf(tip, sizeof tip, "%s %d", GetLangText(28, "Current Speed :"), speed);
    tips_[slider] = tip;
    ui::SetToolTip(s, tip);
  }
}

CHoldButton* CCameraControlDlg::HoldButton(int id) const { return ItemAs<CHoldButton>(id); }
CSliderWnd* CCameraControlDlg::Slider(int id) const { return ItemAs<CSliderWnd>(id); }
CPopupListStatic* CCameraControlDlg::Chooser(int id) const { return ItemAs<CPopupListStatic>(id); }

void CCameraControlDlg::SetChooserText(int chooser, const std::string& text) {
  if (CPopupListStatic* c = Chooser(chooser)) c->SetText(text);
}

std::string CCameraControlDlg::ChooserText(int chooser) const {
  const CPopupListStatic* c = Chooser(chooser);
  return c ? c->Text() : std::string();
}

void CCameraControlDlg::MarkLayoutButton(int id) {
  for (const LayoutPlace& l : kLayouts)
    if (auto* b = ItemAs<CImageRadioStatic>(l.id)) b->SetImageState(l.id == id ? 1 : 0);
  CImageRadioStatic::SetGroupSelection(id);
  marked_ = id;
}

void CCameraControlDlg::SetFullScreenMode(bool on) {
  fullScreen_ = on;
  Invalidate();
}

void CCameraControlDlg::OnEraseBackground(ui::Painter& p) {
  static const ui::Bitmap background = LoadBitmapResource(pictures::kPanelBackground);
  p.FillRect(ClientRect(), 0x281C18);
  if (!fullScreen_ && !background.IsNull()) p.DrawBitmap(background, 0, 0);
}

// System commands belong to the main window.
void CCameraControlDlg::OnSysCommand(ui::WPARAM command) {
  if (ui::Window* parent = ParentWindow()) parent->Send(ui::WM_SYSCOMMAND, command, 0);
}

void CCameraControlDlg::Apply(int button) {
  if (host_ == nullptr) return;
  auto sel = [this](int id) { return ItemAs<ui::ComboBox>(id)->GetCurSel(); };
  CameraPanelCommands(*host_).Apply(button, sel(kCombo1094), sel(kCombo1095), sel(kCombo1096));
}

void CCameraControlDlg::ApplyCamCtl1021() { Apply(1097); }
void CCameraControlDlg::ApplyCamCtl1031() { Apply(1098); }
void CCameraControlDlg::ApplyCamCtl1061() { Apply(1099); }
void CCameraControlDlg::ApplyCamCtl1020() { Apply(1102); }

void CCameraControlDlg::SetButtonState(int id, bool on) {
  auto* button = dynamic_cast<CImageButton*>(Item(id));
  if (!button) return;
  if (on) button->ShowSecond();
  else button->ShowNormal();
}

}  // namespace mgr
