// Bitmaps: by resource number from the program's own Qt resources (":/bitmaps/<n>.png"
// or ".bmp") or from a loaded library's (":/<module>/bitmaps/<n>.png"), from a file, or
// from 32-bit pixels a caller decoded itself.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

#include "ui/color.h"

namespace ui {

class Bitmap {
 public:
  Bitmap() = default;
  explicit Bitmap(QImage image);

  // Null when the program carries no such resource.
  static Bitmap FromResource(int id);
  // A library's own resource: its numbers cannot collide with the program's.
  static Bitmap FromResource(const std::string& module, int id);
  static Bitmap FromFile(const std::string& path);
  // Rows top-down, each pixel 0xAARRGGBB; strideWords >= width.
  static Bitmap FromArgb32(int width, int height, const std::uint32_t* pixels, int strideWords);
  // A plain picture of one colour (placeholders, tests).
  static Bitmap Solid(int width, int height, COLORREF colour);

  bool IsNull() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  COLORREF PixelAt(int x, int y) const;
  // Cell i of an image strip made of cells cellWidth wide (an image list).
  Bitmap Cell(int index, int cellWidth) const;
  // Every visible pixel in one colour (embossed and shadowed icons are drawn from it).
  Bitmap Silhouette(COLORREF colour) const;
  // Pixels of the given colour become transparent.
  Bitmap WithTransparentColour(COLORREF key) const;
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace ui
