#pragma once
// A flat owner-drawn button with its text centred: raised by one pixel while the mouse is over
// it or it has the focus, sunken with the text shifted one pixel while pressed, greyed text when
// disabled. When the mouse leaves it hands the focus to the dialog that holds its pane.
#include <string>

#include "ui/window.h"

namespace recopt {

class CFlatHoverButton : public ui::Window {
 public:
  CFlatHoverButton(ui::Window* parent, int id, const std::string& text);
  std::string Text() const override { return text_; }
  bool IsHot() const { return hot_; }
  bool IsPressed() const { return pressed_; }

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnSetFocus() override { Invalidate(); }
  void OnKillFocus() override { Invalidate(); }
  void OnCaptureChanged(ui::Window*) override;
  void ApplyText(const std::string& text) override {
    text_ = text;
    Invalidate();
  }

 private:
  std::string text_;
  bool hot_ = false;
  bool pressed_ = false;
};

}  // namespace recopt
