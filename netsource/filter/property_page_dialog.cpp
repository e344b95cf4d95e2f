#include "netsource/filter/property_page_dialog.h"

#include "ui/bitmap.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/control.h"
#include "ui/text_controls.h"
#include "ui/value_controls.h"

namespace zpt {

using namespace ui;
using namespace page_id;

namespace {

// Camera buttons and their pictures in this library's resources: released, then pressed.
struct CameraButton {
  int id, released, pressed;
};
constexpr CameraButton kCameraButtons[] = {{kTele, 101, 102}, {kWide, 103, 104},  {kUp, 105, 106},
                                           {kLeft, 107, 108}, {kRight, 109, 110}, {kDown, 111, 112}};
constexpr std::uint32_t kCameraStyle = BS_OWNERDRAW | BS_NOTIFY;

bool isCameraButton(int id) {
  for (const auto& b : kCameraButtons)
    if (b.id == id) return true;
  return false;
}

DialogTemplate pageLayout(bool child) {
  auto r = Rect::FromXYWH;
  using K = ControlKind;
  DialogTemplate t{"ZPTNet Property page",
                   640,
                   430,
                   {
                       {0, K::GroupBox, r(8, 6, 300, 112), "Account", 0},
                       {0, K::Static, r(18, 30, 70, 22), "ID :", 0},
                       {kUser, K::Edit, r(90, 28, 130, 24), "", 0},
                       {0, K::Static, r(18, 58, 70, 22), "Password :", 0},
                       {kPassword, K::Edit, r(90, 56, 130, 24), "", ES_PASSWORD},
                       {kGuest, K::CheckBox, r(18, 86, 90, 22), "Guest : ", 0},
                       {kSetAccount, K::Button, r(230, 56, 66, 26), "set", 0},
                       {0, K::GroupBox, r(8, 124, 300, 112), "Connect to Address", 0},
                       {kHost, K::Edit, r(18, 148, 200, 24), "", 0},
                       {kPort, K::Edit, r(18, 178, 80, 24), "", ES_NUMBER},
                       {kAlias, K::Edit, r(108, 178, 110, 24), "", 0},
                       {kSetAddress, K::Button, r(230, 176, 66, 26), "set", 0},
                       {0, K::GroupBox, r(8, 242, 300, 150), "Camera Control", 0},
                       {0, K::Static, r(18, 266, 110, 22), "Channel to PTZ : ", 0},
                       {kChannel, K::ComboBox, r(130, 264, 80, 26), "", CBS_DROPDOWNLIST},
                       {kSetChannel, K::Button, r(230, 264, 66, 26), "set", 0},
                       {kZoomSpeed, K::Slider, r(18, 298, 130, 24), "", 0},
                       {kPanSpeed, K::Slider, r(160, 298, 130, 24), "", 0},
                       {kTele, K::Button, r(18, 330, 40, 24), "T", kCameraStyle},
                       {kWide, K::Button, r(18, 360, 40, 24), "W", kCameraStyle},
                       {kUp, K::Button, r(170, 328, 40, 24), "U", kCameraStyle},
                       {kLeft, K::Button, r(126, 346, 40, 24), "L", kCameraStyle},
                       {kRight, K::Button, r(214, 346, 40, 24), "R", kCameraStyle},
                       {kDown, K::Button, r(170, 364, 40, 24), "D", kCameraStyle},
                       {0, K::GroupBox, r(318, 6, 314, 230), "Image Format", 0},
                       {0, K::Static, r(328, 30, 90, 22), "Bitrate", 0},
                       {kBitrate, K::Edit, r(420, 28, 80, 24), "", ES_NUMBER},
                       {0, K::Static, r(504, 30, 40, 22), "KBps", 0},
                       {kSetBitrate, K::Button, r(556, 28, 66, 26), "set", 0},
                       {0, K::Static, r(328, 62, 90, 22), "Resolution", 0},
                       {kResolution, K::ComboBox, r(420, 60, 130, 26), "", CBS_DROPDOWNLIST},
                       {kSetResolution, K::Button, r(556, 60, 66, 26), "set", 0},
                       {0, K::Static, r(328, 94, 90, 22), "Video Coder :", 0},
                       {kCoder, K::ComboBox, r(420, 92, 130, 26), "", CBS_DROPDOWNLIST},
                       {kSetCoder, K::Button, r(556, 92, 66, 26), "set", 0},
                       {0, K::Static, r(328, 126, 90, 22), "Frame type", 0},
                       {kFrameType, K::ComboBox, r(420, 124, 130, 26), "", CBS_DROPDOWNLIST},
                       {kSetFrameType, K::Button, r(556, 124, 66, 26), "set", 0},
                       {0, K::Static, r(328, 158, 90, 22), "GOP Size", 0},
                       {kGop, K::Edit, r(420, 156, 80, 24), "", ES_NUMBER},
                       {kSetGop, K::Button, r(556, 156, 66, 26), "set", 0},
                       {kInternal, K::CheckBox, r(328, 192, 200, 22), "Use internal codec", 0},
                       {kSetInternal, K::Button, r(556, 190, 66, 26), "set", 0},
                       {0, K::GroupBox, r(318, 242, 314, 150), "Audio Format", 0},
                       {0, K::Static, r(328, 266, 120, 22), "Audio Channels", 0},
                       {kAudioChannels, K::ComboBox, r(460, 264, 80, 26), "", CBS_DROPDOWNLIST},
                       {0, K::Static, r(328, 296, 120, 22), "Samples Per Sec", 0},
                       {kRate, K::ComboBox, r(460, 294, 80, 26), "", CBS_DROPDOWNLIST},
                       {0, K::Static, r(328, 326, 120, 22), "Bits Per Sample", 0},
                       {kBits, K::ComboBox, r(460, 324, 80, 26), "", CBS_DROPDOWNLIST},
                       {0, K::Static, r(328, 356, 120, 22), "Audio Encoder", 0},
                       {kAudioCoder, K::ComboBox, r(460, 354, 100, 26), "", CBS_DROPDOWNLIST},
                       {kSetAudio, K::Button, r(566, 354, 56, 26), "set", 0},
                       {kGetFormat, K::Button, r(8, 398, 200, 26), "Get Audio/Video Format", 0},
                   }};
  t.child = child;
  return t;
}

void fillCombo(Dialog* d, int id, const std::vector<std::string>& items, int selected) {
  auto* c = d->ItemAs<ComboBox>(id);
  if (!c) return;
  for (const auto& s : items) c->AddString(s);
  c->SetCurSel(selected);
}

int selection(Dialog* d, int id) {
  auto* c = d->ItemAs<ComboBox>(id);
  return c ? c->GetCurSel() : -1;
}

}  // namespace

PropertyPageDialog::PropertyPageDialog(PropertyPageModel* model, ui::Window* parent)
    : Dialog(pageLayout(parent != nullptr), parent), model_(model), frame_(parent) {}

PropertyPageDialog::~PropertyPageDialog() { Destroy(); }

// A button held as the window goes never sees its release: the camera must not keep moving.
void PropertyPageDialog::OnDestroy() { model_->stopCamera(); }

void PropertyPageDialog::OnOK() { endOrForward(IDOK); }
void PropertyPageDialog::OnCancel() { endOrForward(IDCANCEL); }

// Inside a frame Enter and Escape are the frame's OK and Cancel: the page's window must stay
// until the frame deactivates the page.
void PropertyPageDialog::endOrForward(int code) {
  if (!frame_) return EndDialog(code);
  frame_->Send(WM_COMMAND, MakeWParam(std::uint16_t(code), BN_CLICKED), 0);
}

int PropertyPageDialog::width() { return pageLayout(false).width; }
int PropertyPageDialog::height() { return pageLayout(false).height; }

bool PropertyPageDialog::OnInitDialog() {
  loadCameraPictures();
  fill();
  return true;
}

void PropertyPageDialog::loadCameraPictures() {
  for (const auto& b : kCameraButtons)
    if (auto* button = ItemAs<BitmapButton>(b.id))
      button->LoadBitmaps(Bitmap::FromResource(kResourceModule, b.released),
                          Bitmap::FromResource(kResourceModule, b.pressed));
}

// Held down the camera moves at the slider's speed; let go it stops.
void PropertyPageDialog::camera(int id, bool pressed) {
  auto* zoom = ItemAs<Slider>(kZoomSpeed);
  auto* pan = ItemAs<Slider>(kPanSpeed);
  model_->cameraButton(id, pressed, zoom ? zoom->GetPos() : 64, pan ? pan->GetPos() : 64);
}

void PropertyPageDialog::fill() {
  filling_ = true;
  const PageValues& v = model_->read();
  SetItemText(kUser, v.user);
  SetItemText(kPassword, v.password);
  SetChecked(kGuest, v.guest ? 1 : 0);
  SetItemText(kHost, v.host);
  SetItemText(kPort, v.port);
  SetItemText(kAlias, v.alias);
  fillCombo(this, kChannel, {"1", "2", "3", "4"}, v.channel);
  for (int id : {kZoomSpeed, kPanSpeed}) {
    if (auto* s = ItemAs<Slider>(id)) s->SetRange(0, 127), s->SetPos(64);
  }
  SetItemText(kBitrate, v.bitrate);
  fillCombo(this, kResolution, PropertyPageModel::resolutions(), v.resolution);
  fillCombo(this, kCoder, PropertyPageModel::coders(), v.coder);
  fillCombo(this, kFrameType, PropertyPageModel::frameTypes(), v.frameType);
  SetItemText(kGop, v.gop);
  SetChecked(kInternal, v.internal ? 1 : 0);
  fillCombo(this, kAudioChannels, {"1", "2"}, v.audioChannels);
  fillCombo(this, kRate, PropertyPageModel::rates(), v.rate);
  fillCombo(this, kBits, {"4", "8", "16"}, v.bits);
  fillCombo(this, kAudioCoder, PropertyPageModel::audioCoders(), v.audioCoder);
  if (v.guest) EnableItem(kUser, false), EnableItem(kPassword, false);
  filling_ = false;
  updateButtons();
}

void PropertyPageDialog::collect() {
  PageValues& v = model_->current();
  v.user = GetItemText(kUser);
  v.password = GetItemText(kPassword);
  v.host = GetItemText(kHost);
  v.port = GetItemText(kPort);
  v.alias = GetItemText(kAlias);
  v.channel = selection(this, kChannel);
  v.bitrate = GetItemText(kBitrate);
  v.resolution = selection(this, kResolution);
  v.coder = selection(this, kCoder);
  v.frameType = selection(this, kFrameType);
  v.gop = GetItemText(kGop);
  v.internal = IsChecked(kInternal) != 0;
  v.audioChannels = selection(this, kAudioChannels);
  v.rate = selection(this, kRate);
  v.bits = selection(this, kBits);
  v.audioCoder = selection(this, kAudioCoder);
}

void PropertyPageDialog::updateButtons() {
  for (int id : {kSetAccount, kSetAddress, kSetChannel, kSetBitrate, kSetResolution, kSetCoder, kSetFrameType, kSetGop,
                 kSetInternal, kSetAudio})
    EnableItem(id, model_->setEnabled(id));
}

void PropertyPageDialog::OnCommand(int id, int code, HWND) {
  if (filling_) return;
  if (id == kGuest && code == BN_CLICKED) {
    model_->guestChanged(IsChecked(kGuest) != 0);
    filling_ = true;
    SetItemText(kUser, model_->current().user);
    SetItemText(kPassword, model_->current().password);
    filling_ = false;
    EnableItem(kUser, !model_->current().guest);
    EnableItem(kPassword, !model_->current().guest);
    if (!model_->current().guest)
      if (Window* user = Item(kUser)) user->setFocus();
    updateButtons();
    return;
  }
  if (isCameraButton(id)) {
    if (code == BN_PUSHED || code == BN_UNPUSHED) camera(id, code == BN_PUSHED);
    return;
  }
  collect();
  if (code == BN_CLICKED && (model_->setEnabled(id) || id == kGetFormat)) model_->press(id, WindowHandle(hwnd()));
  updateButtons();
}

}  // namespace zpt
