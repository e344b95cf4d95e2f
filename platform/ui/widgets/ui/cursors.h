// Pointer shapes of a window, and the wait cursor while a long handler runs.
#pragma once

namespace ui {

class Window;

class Bitmap;

enum class Cursor { Arrow, Wait, Cross, Hand, No, SizeAll, UpArrow };

void SetWindowCursor(Window* w, Cursor c);
// A cursor of the program's own making, with its hot spot.
void SetWindowCursor(Window* w, const Bitmap& picture, int hotX, int hotY);

// Shows the wait cursor over the whole application while it lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
