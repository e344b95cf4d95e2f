#include "monitoring_dialog.h"

#include "com/creation.h"
#include "com/dispatch.h"
#include "com/variant.h"

namespace mqtui {
namespace {

ui::DialogTemplate monitoringTemplate() {
  using ui::ControlKind;
  using ui::Rect;
  return {"Viewer", 407, 317, {{1067, ControlKind::Button, Rect::FromXYWH(332, 285, 70, 22), "OK", 0}}};
}

}  // namespace

MonitoringDialog::MonitoringDialog(ui::Window* parent, MonitoringTarget target)
    : ui::Dialog(monitoringTemplate(), parent), target_(std::move(target)) {}

MonitoringDialog::~MonitoringDialog() { Destroy(); }

bool MonitoringDialog::OnInitDialog() {
  using namespace zpt::viewer_dispid;
  if (com::FAILED(com::createInstance(zpt::CLSID_ZPTViewerCtrl, control_)) || !control_) {
    failure_ = "the viewer control is not registered";
    return true;
  }
  window_ = control_.As<zpt::IZPTViewerWindow>();
  if (!window_ ||
      com::FAILED(window_->CreateControlWindow(static_cast<std::intptr_t>(hwnd()), 5, 5, 397, 270, &controlHwnd_))) {
    failure_ = "the viewer control's window cannot be made";
    return true;
  }
  // The six calls that start the live picture without sound. The picture and its errors are the
  // control's to show; a call it refuses is named in failure() (the rest still run).
  const auto check = [this](com::HRESULT h, const char* name) {
    if (com::FAILED(h) && failure_.empty()) failure_ = std::string("the viewer control refused ") + name;
  };
  com::IDispatch* c = control_.get();
  check(com::invokeDispatch(
            c, PutAddress, com::DISPATCH_METHOD,
            {com::Variant(target_.address), com::Variant(static_cast<std::int32_t>(target_.port)), com::Variant()},
            nullptr),
        "PutAddress");
  check(com::invokeDispatch(c, PutAccount, com::DISPATCH_METHOD,
                            {com::Variant(target_.id), com::Variant(target_.password)}, nullptr),
        "PutAccount");
  check(com::invokeDispatch(c, EnableInternalCodec, com::DISPATCH_PROPERTYPUT, {com::Variant(true)}, nullptr),
        "EnableInternalCodec");
  check(com::invokeDispatch(c, EnableAudio, com::DISPATCH_PROPERTYPUT, {com::Variant(false)}, nullptr), "EnableAudio");
  check(com::invokeDispatch(c, SelectChannel, com::DISPATCH_METHOD, {com::Variant(std::int32_t{1})}, nullptr),
        "SelectChannel");
  check(com::invokeDispatch(c, Preview, com::DISPATCH_METHOD, {}, nullptr), "Preview");
  return true;
}

void MonitoringDialog::OnSize(int width, int height) {
  // The control takes the client area less 5 at the left, top and right and 48 at the bottom.
  if (controlHwnd_) {
    if (ui::Window* c = ui::Window::FromHandle(ui::HWND(controlHwnd_)))
      c->MoveWindow(5, 5, std::max(0, width - 10), std::max(0, height - 53));
  }
  if (ui::Window* ok = Item(1067)) ok->MoveWindow(width - 74, height - 34, 70, 22);
  update();
}

void MonitoringDialog::OnCommand(int id, int code, ui::HWND from) {
  if (id == 1067) {
    EndDialog(ui::IDOK);
    return;
  }
  ui::Dialog::OnCommand(id, code, from);
}

void MonitoringDialog::OnDestroy() {
  if (window_) (void)window_->DestroyControlWindow();  // one never made or gone already: nothing to do
  window_ = {};
  control_ = {};
  ui::Dialog::OnDestroy();
}

}  // namespace mqtui
