#pragma once
// An owner-painted text cell (the camera and talk channel cells): normal, hover and checked looks.
// Clicks and hovering report to the main window (WM_CTRL_CLICKED, WM_CTRL_HOVER); a disabled cell
// sends nothing.
#include <optional>
#include <string>

#include "ui/font.h"
#include "ui/window.h"

namespace mgr {

class CTextButton : public ui::Window {
 public:
  static constexpr ui::COLORREF kFrameColour = 0x606060;
  static constexpr ui::COLORREF kHoverFrameColour = 0xB5ABA9;
  static constexpr ui::COLORREF kHoverShadowColour = 0x979595;
  static constexpr ui::COLORREF kCheckedFaceColour = 0xDDFFFF;
  static constexpr ui::COLORREF kDisabledTextColour = 0xB3BEC1;

  CTextButton(ui::Window* parent, int id);

  // Font "System" of the given height, bold; the rectangle is remembered and taken.
  void SetPosition(int x, int y, int width, int height, unsigned flags = 0);
  void Reposition(unsigned flags = 0);
  // SetText copies the text (initially "Button").
  std::string Text() const override { return text_; }
  void SetTextColor(ui::COLORREF colour) {
    textColour_ = colour;
    Invalidate();
  }
  void SetDisabled(bool disabled);
  void SetFaceColor(ui::COLORREF colour);
  ui::COLORREF FaceColor() const { return faceColour_; }
  void SetChecked(bool checked) {
    checked_ = checked;
    Invalidate();
  }
  bool IsChecked() const { return checked_; }
  bool IsCellEnabled() const { return enabled_; }
  bool IsPressed() const { return pressed_; }
  bool IsHovering() const { return hovering_; }

  enum class Look { Normal, Hover, Checked };
  // The look a paint shows now.
  Look CurrentLook() const;

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override;
  void OnTimer(std::uint32_t id) override;
  void OnEnable(bool enabled) override;
  void ApplyText(const std::string& text) override {
    text_ = text;
    Invalidate();
  }

 private:
  bool PointerInside() const;
  void PaintLook(Look look);
  void DrawLook(ui::Painter& p, Look look);

  bool pressed_ = false;
  bool enabled_ = true;
  std::string text_ = "Button";
  ui::Font font_;
  bool checked_ = false;
  bool hovering_ = false;
  ui::COLORREF textColour_ = 0x000000;
  ui::COLORREF faceColour_ = 0xEDEDED;
  ui::Rect position_;
  std::optional<Look> forced_;
};

}  // namespace mgr
