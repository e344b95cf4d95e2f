#pragma once
// A static text in colours of its own (labels of the main window, the screens' time caption,
// the selection frame's lines, whose background is their colour).
#include "ui/font.h"
#include "ui/window.h"

namespace viewer::app {

class CColorTextStatic : public ui::Window {
 public:
  CColorTextStatic(ui::Window* parent, int id);
  // -1 for the system's button text / button face colour; both repaint.
  void SetTextColor(long colour);
  void SetBkColor(long colour);
  void SetTextFont(const ui::Font& font);
  void SetAlignment(unsigned dtFormat) { format_ = dtFormat; }
  ui::COLORREF textColor() const { return text_; }
  ui::COLORREF bkColor() const { return bk_; }

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  void ApplyText(const std::string&) override { Invalidate(); }

 private:
  ui::COLORREF text_, bk_;
  ui::Font font_;
  bool hasFont_ = false;
  unsigned format_ = 0;
};

}  // namespace viewer::app
