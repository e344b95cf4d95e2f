// Fonts by face, height, width and weight, as the Windows font calls take them.
// Faces that are not installed fall back through fontconfig (to DejaVu here).
#pragma once

#include <QFont>

#include <string>

namespace ui {

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

class Font {
 public:
  Font();
  // height: pixel height of the character cell (its absolute value is used);
  // width: average character width in pixels, 0 for the face's own;
  // weight: 100..900 (400 normal, 700 bold).
  static Font Create(const std::string& face, int height, int width = 0, int weight = FW_NORMAL, bool italic = false);
  const QFont& qfont() const { return font_; }
  int Height() const { return height_; }

 private:
  QFont font_;
  int height_ = 0;
};

// The system's menu and dialog font of the fixed look.
Font MenuFont();

}  // namespace ui
