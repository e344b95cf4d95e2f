#pragma once
// A bitmap file (".bmp") loaded whole with its palette, drawn 1:1 or stretched.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/painter.h"

namespace mgr {

// One entry of the logical palette, as the colour table gives it.
struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

class CDib {
 public:
  static constexpr int kFileHeaderBytes = 14;
  static constexpr int kInfoHeaderBytes = 40;
  static constexpr std::uint16_t kPaletteVersion = 0x300;
  // Pictures are expanded to 32-bit pixels: larger ones (8192 x 8192) are refused, so a small
  // file that declares a huge run-length picture cannot exhaust memory; files above 1 GiB too.
  static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;
  static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

  // 1 on success, 0 on a missing or unreadable file, a wrong signature, a short file, headers
  // whose colour table or pixels lie past the end of the data, or a picture above the limits.
  int Load(const std::string& path);
  bool IsLoaded() const { return loaded_; }

  int Width() const { return width_; }
  // Rows, whichever way they are stored (a negative header height means top-down rows).
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  std::uint32_t Compression() const { return compression_; }
  // Colour-table entries: the used-colour count, or 2 to the bit count when that is 0.
  std::uint32_t Colours() const { return colours_; }
  const std::vector<PaletteEntry>& Palette() const { return palette_; }

  // The block: the file from its information header on.
  const std::vector<std::uint8_t>& Block() const { return block_; }
  // Where the pixels start in the block: after the information header and the colour table.
  std::size_t PixelOffset() const { return pixelOffset_; }
  // Bytes per stored row (rows are padded to 4 bytes); run-length pictures have no rows.
  std::size_t Stride() const { return stride_; }

  // The pixel at (x, y), y counted from the top; 0 outside the picture.
  ui::COLORREF PixelAt(int x, int y) const;
  // The picture as 32-bit pixels, top row first (null when not loaded).
  const ui::Bitmap& Picture() const { return picture_; }

  // The picture's top-left width x height (0: its own size) at (x, y), 1:1. There are no
  // palette devices here: the colours are drawn as the table gives them.
  void Draw(ui::Painter& dc, int x, int y, int width = 0, int height = 0) const;
  // src of the picture (top-left origin) into dst, stretched by plain copy of pixels.
  void StretchDraw(ui::Painter& dc, const ui::Rect& src, const ui::Rect& dst) const;

 private:
  void Clear();
  bool ReadHeaders();
  bool Decode();
  bool ExpandRuns(std::size_t offset);
  ui::COLORREF StoredPixel(int x, int row) const;

  int width_ = 0, height_ = 0, bitCount_ = 0;
  bool topDown_ = false;
  std::uint32_t compression_ = 0, colours_ = 0;
  std::uint32_t masks_[3] = {0, 0, 0};
  std::size_t pixelOffset_ = 0, stride_ = 0;
  std::vector<std::uint8_t> block_;
  std::vector<PaletteEntry> palette_;
  std::vector<std::uint8_t> runs_;  // run-length pictures expanded to one index a pixel
  ui::Bitmap picture_;
  bool loaded_ = false;
};

}  // namespace mgr
