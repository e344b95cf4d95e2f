#pragma once
// A separator line (an etched horizontal static).
#include "ui/painter.h"
#include "ui/window.h"

namespace mgr {

class CEtchedLine : public ui::Window {
 public:
  using ui::Window::Window;

 protected:
  void OnPaint(ui::Painter& p) override { p.DrawEdge(ClientRect(), ui::Edge::Etched); }
};

}  // namespace mgr
