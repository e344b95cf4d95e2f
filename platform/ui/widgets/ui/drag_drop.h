// Drag and drop inside the process. A drag carries a small payload; it follows the
// pointer from the moment it begins: each move asks the drop target under the pointer
// (the nearest window with RegisterDropTarget) for its effect, the button release
// drops, Escape cancels. BeginDrag returns at once; done runs when the drag ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/window.h"

namespace ui {

struct DragData {
  Window* source = nullptr;
  int kind = 0;              // the program's own tag of what is dragged
  std::uintptr_t value = 0;  // e.g. a view number or a tree item
  std::string text;
};

// allowed: DROPEFFECT_* bits. False when a drag is already running.
[[nodiscard]] bool BeginDrag(const DragData& data, unsigned allowed, std::function<void(unsigned effect)> done = {});
bool IsDragging();
// What the pointer events do, callable directly: move to a screen point (returns the
// target's effect there), drop at a point (returns the effect, NONE when refused),
// cancel.
unsigned DragMoveTo(Point screen);
unsigned DragDropAt(Point screen);
void CancelDrag();

}  // namespace ui
