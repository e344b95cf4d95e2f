#include "ui/bitmap.h"

#include <QFile>

namespace ui {

Bitmap::Bitmap(QImage image) : image_(image.convertToFormat(QImage::Format_ARGB32)) {}

namespace {
Bitmap FromResourceFolder(const QString& folder, int id) {
  for (const char* ext : {"png", "bmp"}) {
    const QString path = QStringLiteral("%1/%2.%3").arg(folder).arg(id).arg(QLatin1String(ext));
    if (QFile::exists(path)) return Bitmap(QImage(path));
  }
  return {};
}
}  // namespace

Bitmap Bitmap::FromResource(int id) { return FromResourceFolder(QStringLiteral(":/bitmaps"), id); }

Bitmap Bitmap::FromResource(const std::string& module, int id) {
  if (module.empty() || module.find('/') != std::string::npos) return {};
  return FromResourceFolder(QStringLiteral(":/%1/bitmaps").arg(QString::fromStdString(module)), id);
}

Bitmap Bitmap::FromFile(const std::string& path) {
  QImage img(QString::fromStdString(path));
  return img.isNull() ? Bitmap() : Bitmap(img);
}

Bitmap Bitmap::FromArgb32(int width, int height, const std::uint32_t* pixels, int strideWords) {
  if (width <= 0 || height <= 0 || !pixels || strideWords < width) return {};
  QImage img(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = pixels[static_cast<std::size_t>(y) * strideWords + x];
  }
  return Bitmap(img);
}

Bitmap Bitmap::Solid(int width, int height, COLORREF colour) {
  QImage img(width, height, QImage::Format_ARGB32);
  img.fill(ToQColor(colour));
  return Bitmap(img);
}

COLORREF Bitmap::PixelAt(int x, int y) const {
  if (!image_.valid(x, y)) return 0;
  return FromQColor(image_.pixelColor(x, y));
}

Bitmap Bitmap::Cell(int index, int cellWidth) const {
  if (cellWidth <= 0 || index < 0 || (index + 1) * cellWidth > Width()) return {};
  return Bitmap(image_.copy(index * cellWidth, 0, cellWidth, Height()));
}

Bitmap Bitmap::Silhouette(COLORREF colour) const {
  QImage img = image_;
  const QRgb c = ToQColor(colour).rgb() & 0x00FFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = (row[x] & 0xFF000000u) ? (c | 0xFF000000u) : 0;
  }
  return Bitmap(img);
}

Bitmap Bitmap::WithTransparentColour(COLORREF key) const {
  QImage img = image_;
  const QRgb k = ToQColor(key).rgb();
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((row[x] | 0xFF000000u) == k) row[x] = 0;
  }
  return Bitmap(img);
}

}  // namespace ui
