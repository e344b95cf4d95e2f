#pragma once
// What the recording-options panes share in laying out their controls.
#include "ui/choice_controls.h"
#include "ui/geometry.h"

namespace recopt {

// A control's place in dialog units: left, top, width, height.
inline ui::Rect R(int x, int y, int w, int h) { return ui::Rect::FromXYWH(x, y, w, h); }

// Adds the numbers from..to (by step) to the list, each written with `format` (one %d).
void FillNumbers(ui::ComboBox* c, int from, int to, int step, const char* format);

}  // namespace recopt
