#pragma once
// A static that paints its whole client area in one colour; four of them frame the selected view.
#include "ui/color.h"
#include "ui/painter.h"
#include "ui/window.h"

namespace mgr {

class CColorFrameStatic : public ui::Window {
 public:
  explicit CColorFrameStatic(ui::Window* parent = nullptr, int id = 0) : ui::Window(parent, id) {}
  // Stores the colour; the owner repaints.
  void SetColor(ui::COLORREF colour) { colour_ = colour; }
  ui::COLORREF Color() const { return colour_; }

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override { p.FillRect(ClientRect(), colour_); }

 private:
  ui::COLORREF colour_ = 0;
};

}  // namespace mgr
