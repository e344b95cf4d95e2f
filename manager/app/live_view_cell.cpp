#include "live_view_cell.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "event_sink.h"
#include "ui/painter.h"

namespace mgr {

namespace ev = zpt::viewer_event;

namespace {
constexpr std::uint32_t kReconnectTimer = 2;
constexpr std::uint32_t kReconnectMs = 4000;
}  // namespace

CLiveViewCell::CLiveViewCell(ui::Window* parent, int view, CellOwner& owner)
    : ui::Window(parent, view < 16 ? 2000 + view : 2016 + (view - 16)), view_(view), owner_(owner) {
  RegisterDropTarget(view < 16);
}

CLiveViewCell::~CLiveViewCell() {
  ReleaseViewer();
  Destroy();
}

bool CLiveViewCell::CreateViewer() {
  if (IsCreated()) return true;
  if (!CZPTViewerCtrl::Create(static_cast<std::intptr_t>(hwnd()), 0, 0, std::max(width(), 1), std::max(height(), 1)))
    return false;
  sink_ = com::ComPtr<ViewerEventSink>::adopt(
      new ViewerEventSink([this](com::DISPID id, const std::vector<com::Variant>& args) {
        if (id == ev::FPSChanged && !args.empty()) fps_ = static_cast<int>(args[0].lVal);
        owner_.OnCellEvent(*this, id, args);
      }));
  Advise(sink_.get());
  // A playing cell's drag and double click come through the control's own window.
  if (ui::Window* w = ViewerWindow()) {
    hook_ = ui::HookWindow(
        w->hwnd(),
        [this](ui::HWND, ui::UINT m, ui::WPARAM wp, ui::LPARAM lp, const ui::NextHandler& next) -> ui::LRESULT {
          if (m == ui::WM_MOUSEMOVE && StartDrag(wp)) return 0;
          const ui::LRESULT r = next(m, wp, lp);
          if (m == ui::WM_LBUTTONDBLCLK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            owner_.OnCellDoubleClick(*this);
          }
          return r;
        });
  }
  ShowViewer();
  return true;
}

void CLiveViewCell::ReleaseViewer() {
  (void)KillTimer(kReconnectTimer);  // on our own live window, or one already going
  if (sink_) sink_->Detach();
  if (ui::Window* w = ViewerWindow(); w && hook_)
    (void)ui::UnhookWindow(w->hwnd(), hook_);  // on our own live window, or one already going
  hook_ = 0;
  Unadvise();
  if (IsCreated()) StopControl();
  DestroyControl();
  sink_ = {};
  cam_ = nullptr;
}

ui::Window* CLiveViewCell::ViewerWindow() const {
  return ControlWindow() ? ui::Window::FromHandle(static_cast<ui::HWND>(ControlWindow())) : nullptr;
}

int CLiveViewCell::LoadIdlePictures(const std::string& folder) {
  large_ = std::make_unique<CDib>();
  small_ = std::make_unique<CDib>();
  if (!large_->Load(folder + "/ocx.bmp")) {
    large_.reset();
    return 0;
  }
  if (!small_->Load(folder + "/ocx1.bmp")) {
    small_.reset();
    return 0;
  }
  return 1;
}

int CLiveViewCell::ChannelProperty() const { return const_cast<CLiveViewCell*>(this)->GetChannel(); }

void CLiveViewCell::ShowViewer() {
  if (ui::Window* w = ViewerWindow()) w->ShowWindow(State() != kCellIdle);
  Invalidate();
}

bool CLiveViewCell::PreviewCapture(const std::string& name) {
  const bool ok = CZPTViewerCtrl::PreviewCapture(name);
  ShowViewer();
  return ok;
}

bool CLiveViewCell::Capture(const std::string& name) {
  const bool ok = CZPTViewerCtrl::Capture(name);
  ShowViewer();
  return ok;
}

bool CLiveViewCell::Preview() {
  const bool ok = CZPTViewerCtrl::Preview();
  ShowViewer();
  return ok;
}

bool CLiveViewCell::Stop() {
  const bool ok = StopControl();
  fps_ = 0;
  ShowViewer();
  return ok;
}

void CLiveViewCell::ArmReconnectTimer(bool on) {
  if (on) (void)SetTimer(kReconnectTimer, kReconnectMs);  // on our own live window, or one already going
  else (void)KillTimer(kReconnectTimer);                  // on our own live window, or one already going
}

void CLiveViewCell::OnTimer(std::uint32_t id) {
  if (id != kReconnectTimer || reason_ == 0) return;
  (void)KillTimer(kReconnectTimer);  // on our own live window, or one already going
  reason_ = 0;
  owner_.OnCellReconnect(view_);
}

void CLiveViewCell::OnDestroy() { (void)KillTimer(kReconnectTimer); }  // on our own live window, or one already going

void CLiveViewCell::OnSize(int w, int h) {
  if (ui::Window* v = ViewerWindow()) v->MoveWindow(0, 0, w, h);
}

void CLiveViewCell::OnPaint(ui::Painter& p) {
  const ui::Rect r = ClientRect();
  if (large_ && large_->IsLoaded()) {
    if (r.Width() < 320 && small_ && small_->IsLoaded()) small_->StretchDraw(p, ui::Rect::FromXYWH(0, 0, 180, 135), r);
    else large_->StretchDraw(p, ui::Rect::FromXYWH(0, 0, 320, 240), r);
  } else {
    p.FillRect(r, ui::Rgb(0x28, 0x30, 0x3C));
  }
}

// An idle cell has no control window over it: its clicks stand for the control's.
void CLiveViewCell::MouseEvent(com::DISPID id, ui::WPARAM keys, ui::Point p, int button) {
  std::vector<com::Variant> args = {com::Variant(static_cast<std::int16_t>(button)),
                                    com::Variant(static_cast<std::int16_t>((keys & ui::MK_SHIFT) ? 1 : 0)),
                                    com::Variant(static_cast<std::int32_t>(p.x)),
                                    com::Variant(static_cast<std::int32_t>(p.y))};
  owner_.OnCellEvent(*this, id, args);
}

void CLiveViewCell::OnLButtonDown(ui::WPARAM keys, ui::Point p) { MouseEvent(ev::MouseDown, keys, p, 1); }
void CLiveViewCell::OnLButtonUp(ui::WPARAM keys, ui::Point p) { MouseEvent(ev::MouseUp, keys, p, 1); }
void CLiveViewCell::OnRButtonUp(ui::WPARAM keys, ui::Point p) { MouseEvent(ev::MouseUp, keys, p, 2); }
void CLiveViewCell::OnMouseMove(ui::WPARAM keys, ui::Point) { StartDrag(keys); }
void CLiveViewCell::OnLButtonDblClk(ui::WPARAM, ui::Point) { owner_.OnCellDoubleClick(*this); }

bool CLiveViewCell::StartDrag(ui::WPARAM keys) {
  if ((keys & (ui::MK_LBUTTON | ui::MK_RBUTTON | ui::MK_MBUTTON)) != ui::MK_LBUTTON || State() == kCellIdle ||
      ui::IsDragging())
    return false;
  owner_.OnCellDragStart(*this);
  ui::DragData d;
  d.source = this;
  d.kind = kDragView;
  d.value = static_cast<std::uintptr_t>(view_);
  return ui::BeginDrag(d, ui::DROPEFFECT_COPY | ui::DROPEFFECT_MOVE | ui::DROPEFFECT_LINK);
}

}  // namespace mgr
