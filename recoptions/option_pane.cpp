#include "option_pane.h"

#include <algorithm>

#include "dialog_ids.h"
#include "dll_schedule.h"
#include "pane_layout.h"
#include "ui/buttons.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"
#include "ui/value_controls.h"

namespace recopt {
namespace {

using ui::ControlKind;

// Names on the left and the options on the right in mode 1's wide pane; one column otherwise.
ui::DialogTemplate Template(int kind, const DllLanguageTable& t) {
  const bool wide = kind == kOptionPaneMode1;
  const int ox = wide ? 225 : 0, oy = wide ? 0 : 66;
  ui::DialogTemplate d;
  d.child = true;
  d.width = wide ? 435 : (kind == kOptionPaneModes24 ? 212 : 232);
  d.height = wide ? 145 : 215;
  const int gw = wide ? 205 : d.width;
  d.controls = {
      {kCameraGroup, ControlKind::GroupBox, R(0, 0, gw, 60), t.Text(503, "Camera Information")},
      {kCameraLabel, ControlKind::Static, R(8, 18, 70, 14), t.Text(504, "Cam Name :")},
      {kCameraName, ControlKind::Static, R(80, 18, gw - 86, 14), ""},
      {kChannelLabel, ControlKind::Static, R(8, 38, 70, 14), t.Text(505, "Ch. Name :")},
      {kChannelName, ControlKind::Static, R(80, 38, gw - 86, 14), ""},
      {kOptionGroup, ControlKind::GroupBox, R(ox, oy, gw, 145), t.Text(506, "Recording Option")},
      {kFpsLabel, ControlKind::Static, R(ox + 8, oy + 20, 95, 14), t.Text(507, "Recording Fps :")},
      {kFpsEdit, ControlKind::Edit, R(ox + 105, oy + 18, 36, 18), "", ui::ES_NUMBER},
      {kFpsSpin, ControlKind::Spin, R(ox + 143, oy + 18, 40, 18), ""},
      {kDioCheck, ControlKind::CheckBox, R(ox + 8, oy + 46, gw - 16, 16), t.Text(508, "Only when DIO Event")},
      {kDioEdit, ControlKind::Edit, R(ox + 28, oy + 66, 36, 18), "", ui::ES_NUMBER},
      {kDioSpin, ControlKind::Spin, R(ox + 66, oy + 66, 40, 18), ""},
      {kDioSec, ControlKind::Static, R(ox + 110, oy + 69, 30, 14), "sec"},
      {kMotionCheck, ControlKind::CheckBox, R(ox + 8, oy + 94, gw - 16, 16), t.Text(509, "Only when Motion Event")},
      {kMotionEdit, ControlKind::Edit, R(ox + 28, oy + 114, 36, 18), "", ui::ES_NUMBER},
      {kMotionSpin, ControlKind::Spin, R(ox + 66, oy + 114, 40, 18), ""},
      {kMotionSec, ControlKind::Static, R(ox + 110, oy + 117, 30, 14), "sec"},
  };
  return d;
}

}  // namespace

COptionPane::COptionPane(ui::Window* parent, int kind, unsigned mode, bool viewOnly, const DllLanguageTable& texts)
    : ui::Dialog(Template(kind, texts), parent), mode_(mode), viewOnly_(viewOnly), texts_(texts) {
  SetId(kind);
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
  ItemAs<ui::SpinBox>(kFpsSpin)->SetRange(1, 30);
  ItemAs<ui::SpinBox>(kDioSpin)->SetRange(1, 20);
  ItemAs<ui::SpinBox>(kMotionSpin)->SetRange(1, 20);
}

void COptionPane::SetQuietly(int id, const std::string& text) {
  const bool was = quiet_;
  quiet_ = true;
  SetItemText(id, text);
  quiet_ = was;
}

void COptionPane::Load(const SaveOptionRecord& r) {
  loaded_ = r;
  SetItemText(kCameraName, r.cameraName);
  SetItemText(kChannelName, r.channelName);
  SetQuietly(kFpsEdit, std::to_string(std::clamp<std::int32_t>(r.fps, 1, 30)));
  const bool offered = r.eventFlags != kNoEventOptions;
  SetChecked(kDioCheck, offered && (r.eventFlags & 0x02));
  SetChecked(kMotionCheck, offered && (r.eventFlags & 0x01));
  // The record's seconds in every mode (0, not a valid value, shows as 1).
  SetQuietly(kDioEdit, std::to_string(std::clamp<int>(r.dioSeconds, 1, 20)));
  SetQuietly(kMotionEdit, std::to_string(std::clamp<int>(r.motionSeconds, 1, 20)));
  const bool edit = !viewOnly_;
  EnableItem(kDioCheck, edit && offered);
  EnableItem(kMotionCheck, edit && offered);
  for (int id : {kDioEdit, kDioSpin}) EnableItem(id, edit && IsChecked(kDioCheck));
  for (int id : {kMotionEdit, kMotionSpin}) EnableItem(id, edit && IsChecked(kMotionCheck));
  for (int id : {kFpsEdit, kFpsSpin}) EnableItem(id, edit);
  const bool fpsShown = mode_ != 3 && mode_ != 4;
  for (int id : {kFpsLabel, kFpsEdit, kFpsSpin}) Item(id)->ShowWindow(fpsShown);
}

void COptionPane::Store(SaveOptionRecord& r) const {
  if (fpsTouched_) r.fps = std::clamp(std::atoi(GetItemText(kFpsEdit).c_str()), 1, 30);
  if (r.eventFlags != kNoEventOptions)
    r.eventFlags = static_cast<std::uint8_t>((IsChecked(kDioCheck) ? 0x02 : 0) | (IsChecked(kMotionCheck) ? 0x01 : 0));
  const bool dioChanged = ((loaded_.eventFlags & 0x02) != 0) != (IsChecked(kDioCheck) != 0);
  const bool motionChanged = ((loaded_.eventFlags & 0x01) != 0) != (IsChecked(kMotionCheck) != 0);
  if (dioTouched_ || (loaded_.eventFlags != kNoEventOptions && dioChanged))
    r.dioSeconds = static_cast<std::uint8_t>(std::clamp(std::atoi(GetItemText(kDioEdit).c_str()), 1, 20));
  if (motionTouched_ || (loaded_.eventFlags != kNoEventOptions && motionChanged))
    r.motionSeconds = static_cast<std::uint8_t>(std::clamp(std::atoi(GetItemText(kMotionEdit).c_str()), 1, 20));
}

// One box per typed value: the correction's own change is not checked again.
void COptionPane::Correct(int id, bool fps) {
  if (quiet_) return;
  (id == kFpsEdit ? fpsTouched_ : id == kDioEdit ? dioTouched_ : motionTouched_) = true;
  const std::string text = GetItemText(id);
  const std::optional<Correction> c = fps ? CheckFps(text) : CheckSeconds(text);
  if (!c) return;
  quiet_ = true;
  ++corrections_;
  ui::MessageBox(this, c->message, "Warning", ui::MB_OK | ui::MB_ICONWARNING);
  SetItemText(id, c->text);
  quiet_ = false;
}

void COptionPane::EventToggled(int check) {
  const bool on = IsChecked(check) != 0;
  const int edit = check == kDioCheck ? kDioEdit : kMotionEdit;
  const int spin = check == kDioCheck ? kDioSpin : kMotionSpin;
  EnableItem(edit, on);
  EnableItem(spin, on);
  if (!on) SetQuietly(edit, "1");
}

void COptionPane::OnCommand(int id, int code, ui::HWND) {
  if ((id == kDioCheck || id == kMotionCheck) && code == ui::BN_CLICKED) return EventToggled(id);
  if (code == ui::EN_CHANGE && (id == kFpsEdit || id == kDioEdit || id == kMotionEdit)) Correct(id, id == kFpsEdit);
}

ui::LRESULT COptionPane::OnNotify(int id, const ui::NotifyInfo& n) {
  if (n.code != ui::UDN_DELTAPOS) return 0;
  const int edit = id == kFpsSpin ? kFpsEdit : id == kDioSpin ? kDioEdit : id == kMotionSpin ? kMotionEdit : 0;
  if (edit) SetItemText(edit, std::to_string(n.item));  // a spin step is an edit
  return 0;
}

// Enter, Escape and F4 in this pane neither confirm nor cancel the dialog.
void COptionPane::OnKeyDown(unsigned vk) {
  if (vk == ui::VK_RETURN || vk == ui::VK_ESCAPE || vk == ui::VK_F1 + 3) SkipDefault();
}

}  // namespace recopt
