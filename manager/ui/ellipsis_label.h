#pragma once
// A label that shortens a text that does not fit with an ellipsis: in the middle of a path or at
// the end.
#include <string>

#include "ui/window.h"

namespace mgr {

class CEllipsisLabel : public ui::Window {
 public:
  // format: DT_* flags; pathEllipsis: DT_PATH_ELLIPSIS, else DT_END_ELLIPSIS.
  CEllipsisLabel(ui::Window* parent, int id, unsigned format, bool pathEllipsis);
  unsigned Format() const;

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  // A new text repaints with erase.
  void ApplyText(const std::string& text) override;

 private:
  unsigned format_;
  bool pathEllipsis_;
};

// Sets the window's text and repaints it with erase.
void SetTextAndRepaint(ui::Window* window, const std::string& text);

// One pending message of the application's main window: 1, left in the queue, when it is a
// destroy, close or quit message (or the window is gone); 0 after dispatching any other, 0 when
// none is pending. For waits that must notice the program closing.
int PumpMessages();

}  // namespace mgr
