#pragma once
// The small drop-down mark of the gauge and the list-choice field: eight lines from one apex to
// a row of points, a triangle pointing down.
#include "ui/painter.h"

namespace mgr {

// Lines from (apexX, apexY) to (rowX + i, rowY), i = 0..7.
inline void DrawDropTriangle(ui::Painter& p, int apexX, int apexY, int rowX, int rowY, ui::COLORREF colour) {
  p.SetPen(colour, 1);
  for (int i = 0; i < 8; ++i) {
    p.MoveTo(apexX, apexY);
    p.LineTo(rowX + i, rowY);
  }
}

}  // namespace mgr
