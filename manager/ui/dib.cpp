#include "manager/ui/dib.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>

#include "bytes/little_endian.h"

namespace mgr {
namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

using bytes::load16;
using bytes::load32;

// Reads exactly size bytes; false on a short read or an error.
bool ReadFully(int fd, std::uint8_t* out, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::read(fd, out, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// One channel of a bit-field pixel widened to 8 bits by repeating its bits (5-bit 0x1F is 0xFF).
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask >> shift);
  std::uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
  std::uint32_t out = 0;
  int filled = 0;
  for (; filled < 8; filled += bits) out = out << bits | value;
  return static_cast<std::uint8_t>(out >> (filled - 8));
}

}  // namespace

void CDib::Clear() { *this = CDib(); }

int CDib::Load(const std::string& path) {
  Clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  std::uint8_t fileHeader[kFileHeaderBytes];
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kFileHeaderBytes &&
            static_cast<std::uint64_t>(st.st_size) <= kMaxFileBytes && ReadFully(fd, fileHeader, sizeof fileHeader) &&
            fileHeader[0] == 'B' && fileHeader[1] == 'M';
  if (ok) {
    block_.resize(static_cast<std::size_t>(st.st_size) - kFileHeaderBytes);
    ok = ReadFully(fd, block_.data(), block_.size());
  }
  ::close(fd);
  if (!ok || !ReadHeaders() || !Decode()) {
    Clear();
    return 0;
  }
  loaded_ = true;
  return 1;
}

bool CDib::ReadHeaders() {
  if (block_.size() < kInfoHeaderBytes) return false;
  const std::uint8_t* h = block_.data();
  std::uint32_t headerSize = load32(h);
  std::int32_t width = static_cast<std::int32_t>(load32(h + 4));
  std::int32_t height = static_cast<std::int32_t>(load32(h + 8));
  bitCount_ = load16(h + 14);
  compression_ = load32(h + 16);
  std::uint32_t used = load32(h + 32);
  if (headerSize < kInfoHeaderBytes || headerSize > block_.size()) return false;
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  switch (bitCount_) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return false;
  }
  bool fields = compression_ == kBitFields;
  bool rle = (compression_ == kRle8 && bitCount_ == 8) || (compression_ == kRle4 && bitCount_ == 4);
  if (compression_ != kRgb && !rle && !(fields && (bitCount_ == 16 || bitCount_ == 32))) return false;
  // Run-length rows are drawn from the bottom up only.
  if (rle && height < 0) return false;
  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  if (static_cast<std::uint64_t>(width) * rows > kMaxPixels) return false;
  width_ = width;
  height_ = height < 0 ? -height : height;
  topDown_ = height < 0;

  // 2 to the 32 does not fit: 0 stands for it (no palette either way).
  colours_ = used != 0 ? used : (bitCount_ < 32 ? 1u << bitCount_ : 0);
  std::uint64_t tableEntries = bitCount_ <= 8 ? colours_ : used;
  std::uint64_t offset = headerSize;
  if (fields) {
    // The masks follow a 40-byte header; larger headers carry them inside.
    if (headerSize == kInfoHeaderBytes) offset += 12;
    else if (headerSize < kInfoHeaderBytes + 12) return false;
    if (offset > block_.size()) return false;
    for (int i = 0; i < 3; ++i) masks_[i] = load32(h + kInfoHeaderBytes + 4 * i);
  } else if (bitCount_ == 16) {
    masks_[0] = 0x7C00, masks_[1] = 0x03E0, masks_[2] = 0x001F;
  } else {
    masks_[0] = 0xFF0000, masks_[1] = 0x00FF00, masks_[2] = 0x0000FF;
  }
  std::uint64_t tableStart = offset;
  offset += tableEntries * 4;
  stride_ = static_cast<std::size_t>((static_cast<std::uint64_t>(width_) * bitCount_ + 31) / 32 * 4);
  // Nothing is read past the data: the table and every row must lie inside the block.
  if (offset > block_.size()) return false;
  if (!rle && static_cast<std::uint64_t>(stride_) * static_cast<std::uint64_t>(height_) > block_.size() - offset)
    return false;
  pixelOffset_ = static_cast<std::size_t>(offset);

  if (rle && !ExpandRuns(static_cast<std::size_t>(offset))) return false;
  if (colours_ != 0 && colours_ <= 256 && tableEntries != 0) {
    palette_.resize(static_cast<std::size_t>(tableEntries < colours_ ? tableEntries : colours_));
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const std::uint8_t* e = block_.data() + tableStart + 4 * i;
      palette_[i] = PaletteEntry{e[2], e[1], e[0], 0};
    }
  }
  return true;
}

// The run-length forms: pairs (count, index) repeat an index (two alternating for 4 bits);
// (0, 0) ends a row, (0, 1) the picture, (0, 2, dx, dy) moves on, (0, n >= 3) is followed by n
// literal indices padded to 2 bytes. Skipped pixels keep index 0; runs past a row's end are cut.
// Data that ends before the end-of-picture mark is refused.
bool CDib::ExpandRuns(std::size_t offset) {
  const std::size_t w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
  runs_.assign(w * h, 0);
  const std::uint8_t* p = block_.data() + offset;
  const std::uint8_t* end = block_.data() + block_.size();
  const bool four = bitCount_ == 4;
  std::size_t x = 0, row = 0;
  auto put = [&](std::uint8_t index) {
    if (x < w && row < h) runs_[row * w + x] = index;
    ++x;
  };
  while (end - p >= 2) {
    std::uint8_t count = p[0], value = p[1];
    p += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {
      x = 0, ++row;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (end - p < 2) break;
      x += p[0], row += p[1];
      p += 2;
    } else {
      std::size_t bytes = four ? (value + 1u) / 2 : value;
      bytes += bytes % 2;
      if (static_cast<std::size_t>(end - p) < bytes) break;
      for (int i = 0; i < value; ++i) put(four ? (i % 2 ? p[i / 2] & 0xF : p[i / 2] >> 4) : p[i]);
      p += bytes;
    }
    if (row >= h) return true;
  }
  return false;
}

ui::COLORREF CDib::StoredPixel(int x, int row) const {
  std::uint32_t index = 0;
  if (!runs_.empty()) {
    index = runs_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  } else {
    const std::uint8_t* line = block_.data() + pixelOffset_ + stride_ * static_cast<std::size_t>(row);
    switch (bitCount_) {
      case 1: index = (line[x / 8] >> (7 - x % 8)) & 1; break;
      case 4: index = (line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF; break;
      case 8: index = line[x]; break;
      case 24: return ui::Rgb(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
      default: {
        std::uint32_t v = bitCount_ == 16 ? load16(line + 2 * x) : load32(line + 4 * x);
        return ui::Rgb(Channel(v, masks_[0]), Channel(v, masks_[1]), Channel(v, masks_[2]));
      }
    }
  }
  // An index past the colour table is drawn black, never read from beyond it.
  if (index >= palette_.size()) return 0;
  const PaletteEntry& e = palette_[index];
  return ui::Rgb(e.red, e.green, e.blue);
}

bool CDib::Decode() {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    int row = topDown_ ? y : height_ - 1 - y;
    for (int x = 0; x < width_; ++x) {
      ui::COLORREF c = StoredPixel(x, row);
      argb[static_cast<std::size_t>(y) * width_ + x] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
  }
  picture_ = ui::Bitmap::FromArgb32(width_, height_, argb.data(), width_);
  return !picture_.IsNull();
}

ui::COLORREF CDib::PixelAt(int x, int y) const {
  if (!loaded_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return StoredPixel(x, topDown_ ? y : height_ - 1 - y);
}

void CDib::Draw(ui::Painter& dc, int x, int y, int width, int height) const {
  if (!loaded_) return;
  if (width <= 0 || width > width_) width = width_;
  if (height <= 0 || height > height_) height = height_;
  ui::Rect part{0, 0, width, height};
  dc.StretchBitmap(picture_, part, ui::Rect{x, y, x + width, y + height});
}

void CDib::StretchDraw(ui::Painter& dc, const ui::Rect& src, const ui::Rect& dst) const {
  if (!loaded_) return;
  dc.StretchBitmap(picture_, src, dst);
}

}  // namespace mgr
