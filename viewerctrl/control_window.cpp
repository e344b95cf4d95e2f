#include "viewerctrl/control_window.h"

#include "ui/painter.h"
#include "viewerctrl/viewer_control.h"

namespace zpt {

namespace {
// Stock mouse events: 1 left, 2 right; shift 1 Shift, 2 Ctrl.
unsigned shiftOf(ui::WPARAM keys) { return (keys & ui::MK_SHIFT ? 1u : 0u) | (keys & ui::MK_CONTROL ? 2u : 0u); }
unsigned buttonsOf(ui::WPARAM keys) { return (keys & ui::MK_LBUTTON ? 1u : 0u) | (keys & ui::MK_RBUTTON ? 2u : 0u); }
}  // namespace

ControlWindow::ControlWindow(CZPTViewerCtrlCtrl* control, ui::Window* parent) : ui::Window(parent), control_(control) {
  Create();
}

ControlWindow::~ControlWindow() { Destroy(); }

void ControlWindow::OnPaint(ui::Painter& p) { p.FillRect(ClientRect(), control_->properties().bkColor); }

void ControlWindow::OnSize(int, int) { control_->onResize(); }

void ControlWindow::OnKeyDown(unsigned key) { control_->onKeyDown(key, 0); }

void ControlWindow::OnKeyUp(unsigned key) { control_->onKeyUp(key, 0); }

void ControlWindow::OnMouseMove(ui::WPARAM keys, ui::Point at) {
  control_->onMouse(viewer_event::MouseMove, buttonsOf(keys), shiftOf(keys), at.x, at.y);
}
void ControlWindow::OnLButtonDown(ui::WPARAM keys, ui::Point at) {
  control_->onMouse(viewer_event::MouseDown, 1, shiftOf(keys), at.x, at.y);
}
void ControlWindow::OnLButtonUp(ui::WPARAM keys, ui::Point at) {
  control_->onMouse(viewer_event::MouseUp, 1, shiftOf(keys), at.x, at.y);
}
void ControlWindow::OnRButtonDown(ui::WPARAM keys, ui::Point at) {
  control_->onMouse(viewer_event::MouseDown, 2, shiftOf(keys), at.x, at.y);
}
void ControlWindow::OnRButtonUp(ui::WPARAM keys, ui::Point at) {
  control_->onMouse(viewer_event::MouseUp, 2, shiftOf(keys), at.x, at.y);
}

ui::LRESULT ControlWindow::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  return ui::LRESULT(control_->onWindowMessage(msg, wp, lp));
}

}  // namespace zpt
