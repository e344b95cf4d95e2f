#include "ui/font.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

namespace ui {

Font::Font() : font_(QStringLiteral("DejaVu Sans")), height_(12) { font_.setPixelSize(12); }

Font Font::Create(const std::string& face, int height, int width, int weight, bool italic) {
  Font f;
  f.font_ = QFont(QString::fromStdString(face));
  f.font_.setStyleHint(QFont::SansSerif);
  f.height_ = std::max(1, std::abs(height == 0 ? 12 : height));
  f.font_.setPixelSize(f.height_);
  f.font_.setWeight(static_cast<QFont::Weight>(std::clamp(weight == 0 ? FW_NORMAL : weight, 100, 900)));
  f.font_.setItalic(italic);
  f.font_.setStyleStrategy(QFont::NoAntialias);
  if (width > 0) {
    // Stretch the face so its average character width matches the request.
    const int natural = QFontMetrics(f.font_).averageCharWidth();
    if (natural > 0) f.font_.setStretch(std::clamp(width * 100 / natural, 25, 400));
  }
  return f;
}

Font MenuFont() { return Font::Create("DejaVu Sans", 12); }

}  // namespace ui
