#pragma once
// A plain button: a framed face with its text, pressed by the mouse or by mouse messages sent
// to it (the key filter presses buttons so), reporting to the main window by its kind.
#include <cstdint>

#include "manager/ui/main_window_parts.h"

namespace mgr {

class StandInButton : public ui::Window {
 public:
  StandInButton(ui::Window* parent, int id, const std::string& text, ButtonKind kind);
  void SetMoveValue(std::uint32_t value) { move_ = value; }
  void SetMarked(bool on);
  bool Marked() const { return marked_; }
  bool Pressed() const { return pressed_; }

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM, ui::Point) override;
  void OnLButtonUp(ui::WPARAM, ui::Point) override;

 private:
  ButtonKind kind_;
  std::uint32_t move_ = 40;
  bool pressed_ = false;
  bool marked_ = false;
};

}  // namespace mgr
