#pragma once
// The control's window: a thin shell that paints the background colour and hands its messages,
// size changes, keys and mouse input to the control.
#include "ui/window.h"

namespace zpt {

class CZPTViewerCtrlCtrl;

class ControlWindow : public ui::Window {
 public:
  ControlWindow(CZPTViewerCtrlCtrl* control, ui::Window* parent);
  ~ControlWindow() override;

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnEraseBackground(ui::Painter&) override {}
  void OnSize(int, int) override;
  void OnKeyDown(unsigned key) override;
  void OnKeyUp(unsigned key) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point at) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point at) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point at) override;
  void OnRButtonDown(ui::WPARAM keys, ui::Point at) override;
  void OnRButtonUp(ui::WPARAM keys, ui::Point at) override;
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;

 private:
  CZPTViewerCtrlCtrl* control_;  // owns this window
};

}  // namespace zpt
