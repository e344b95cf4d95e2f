// A flat owner-drawn menu look: tinted icon column, framed selection, embossed
// disabled icons, tick for checked entries, right-aligned shortcut after a tab,
// gradient side bar with turned text.
#pragma once

#include <string>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/popup_menu.h"

namespace gallery {

class FlatMenuDrawer : public ui::MenuDrawer {
 public:
  explicit FlatMenuDrawer(std::string sideBarTitle) : title_(std::move(sideBarTitle)) {}
  ui::Size Measure(const ui::MenuEntry& e) override;
  void Draw(ui::Painter& p, const ui::MenuEntry& e, const ui::Rect& r, unsigned state) override;
  int SideBarWidth() const override { return 22; }
  void DrawSideBar(ui::Painter& p, const ui::Rect& r) override;

 private:
  std::string title_;
  ui::Font font_ = ui::MenuFont();
  ui::COLORREF selection_ = 0xFF9966;
};

}  // namespace gallery
