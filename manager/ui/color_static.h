#pragma once
// A static text in its own colours and font (the main window's time bar, gauges and labels).
// The font comes from a style number; background and text colours are set by the owner.
#include <cstdint>
#include <string>

#include "ui/font.h"
#include "ui/window.h"

namespace mgr {

class CColorStatic : public ui::Window {
 public:
  // style: 0 bold "Arial" 16; 1 and 2 "MS San Serif" 15; 3 heavy "MS Sans Serif" 25.
  // align: ui::SS_LEFT, SS_CENTER or SS_RIGHT. As when subclassed: black background, white text.
  CColorStatic(ui::Window* parent, int id, int style = 0, std::uint32_t align = 0);

  static ui::Font FontForStyle(int style);
  // -1 gives the system button-face (background) or button-text colour.
  void SetBkColor(long long colour);
  void SetTextColor(long long colour);
  ui::COLORREF BkColor() const { return background_; }
  ui::COLORREF TextColor() const { return textColour_; }
  int StyleNumber() const { return style_; }
  void SetStyleNumber(int style) { style_ = style; }
  const ui::Font& GetFont() const { return font_; }
  void SetFont(const ui::Font& font) {
    font_ = font;
    Invalidate();
  }
  std::string Text() const override { return text_; }

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  void ApplyText(const std::string& text) override;

 private:
  ui::Font font_;
  ui::COLORREF textColour_;
  ui::COLORREF background_;
  int style_;
  std::uint32_t align_;
  std::string text_;
};

}  // namespace mgr
