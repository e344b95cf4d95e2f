// Pointer shapes of a window, and the wait cursor while a long handler runs.
#pragma once

namespace ui {

class Window;

enum class Cursor { Arrow, Wait, Cross, Hand, No };

void SetWindowCursor(Window* w, Cursor c);

// Shows the wait cursor over the whole application while it lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
