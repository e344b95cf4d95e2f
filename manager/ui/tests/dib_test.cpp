// The bitmap class on files written by ImageMagick and by hand, damaged files, and drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "manager/ui/dib.h"
#include "testing/test_files.h"
#include "ui/painter.h"

namespace mgr {
namespace {

using Bytes = std::vector<std::uint8_t>;

using zpt::test::readAll;
using zpt::test::TempDir;
using zpt::test::writeAll;

void Put16(Bytes& d, std::size_t at, std::uint32_t v) {
  d[at] = v & 0xFF;
  d[at + 1] = v >> 8 & 0xFF;
}
void Put32(Bytes& d, std::size_t at, std::uint32_t v) {
  Put16(d, at, v & 0xFFFF);
  Put16(d, at + 2, v >> 16);
}

// Odd sizes, so every depth pads its rows.
constexpr int kW = 13, kH = 7;
ui::COLORREF SourcePixel(int x, int y) { return ui::Rgb(x * 19, y * 37, (x * y * 7) & 0xFF); }

// An 8-bit-per-channel picture as ImageMagick decodes it (P6).
struct Rgb8 {
  int w = 0, h = 0;
  Bytes px;
  ui::COLORREF At(int x, int y) const {
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
    return ui::Rgb(p[0], p[1], p[2]);
  }
};

Rgb8 DecodeWithImageMagick(const std::string& bmp, const std::string& ppm) {
  Rgb8 out;
  if (std::system(("convert '" + bmp + "' -alpha off -depth 8 ppm:'" + ppm + "'").c_str()) != 0) return out;
  Bytes d = readAll(ppm);
  // "P6\n<w> <h>\n255\n" then the pixels.
  std::string head(d.begin(), d.begin() + std::min<std::size_t>(d.size(), 32));
  int maxval = 0, used = 0;
  if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &out.w, &out.h, &maxval, &used) != 3) return {};
  out.px.assign(d.begin() + used + 1, d.end());
  return out;
}

class DibFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Bytes ppm;
    std::string head = "P6\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n255\n";
    ppm.assign(head.begin(), head.end());
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        ui::COLORREF c = SourcePixel(x, y);
        ppm.push_back(c & 0xFF), ppm.push_back(c >> 8 & 0xFF), ppm.push_back(c >> 16 & 0xFF);
      }
    writeAll(dir_.file("src.ppm"), ppm);
  }
  // Writes the source picture as out (ImageMagick's format prefix included).
  std::string Convert(const std::string& args, const std::string& out) {
    std::string cmd = "convert '" + dir_.file("src.ppm") + "' " + args + " '" + out + "'";
    return std::system(cmd.c_str()) == 0 ? out : "";
  }
  TempDir dir_{"dib-test"};
};

TEST_F(DibFiles, ImageMagickDepthsReadBackPixelByPixel) {
  struct Case {
    const char* args;
    const char* prefix;
    int bits;
    std::uint32_t compression;
    bool lossless;  // the source's own colours survive
  };
  const Case cases[] = {
      {"-type TrueColor", "bmp3:", 24, 0, true},
      {"-type Palette -compress none", "bmp3:", 8, 0, true},
      {"-colors 12 -type Palette -compress none", "bmp3:", 4, 0, false},
      {"-monochrome", "bmp3:", 1, 0, false},
      {"-define bmp:subtype=RGB565", "bmp:", 16, 3, false},
      {"-define bmp:subtype=RGB555", "bmp:", 16, 3, false},
      {"-alpha set -type TrueColorAlpha", "bmp:", 32, 3, true},
      {"-type Palette", "bmp3:", 8, 1, true},  // ImageMagick's default for palettes: run-length
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string name = "pic" + std::to_string(i++) + ".bmp";
    std::string path = Convert(c.args, std::string(c.prefix) + dir_.file(name));
    ASSERT_FALSE(path.empty());
    path = dir_.file(name);
    CDib dib;
    ASSERT_EQ(dib.Load(path), 1);
    EXPECT_TRUE(dib.IsLoaded());
    EXPECT_EQ(dib.Width(), kW);
    EXPECT_EQ(dib.Height(), kH);
    EXPECT_EQ(dib.BitCount(), c.bits);
    EXPECT_EQ(dib.Compression(), c.compression);
    if (c.bits <= 8) {
      EXPECT_FALSE(dib.Palette().empty());
      EXPECT_LE(dib.Palette().size(), std::size_t{1} << c.bits);
    }
    Rgb8 ref = DecodeWithImageMagick(path, dir_.file(name + ".ppm"));
    ASSERT_EQ(ref.w, kW);
    ASSERT_EQ(ref.h, kH);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        ui::COLORREF want = ref.At(x, y);
        if (dib.PixelAt(x, y) != want || dib.Picture().PixelAt(x, y) != want) ++wrong;
        if (c.lossless) {
          EXPECT_EQ(dib.PixelAt(x, y), SourcePixel(x, y)) << x << "," << y;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(dib.PixelAt(kW, 0), 0u);
    EXPECT_EQ(dib.PixelAt(0, -1), 0u);
  }
}

// A hand-made 8-bit file: a 40-byte header, the colour table and bottom-up rows.
Bytes Bmp8(int w, int h, std::uint32_t used, int tableEntries, const std::vector<std::uint8_t>& indices) {
  std::size_t stride = (static_cast<std::size_t>(w) + 3) / 4 * 4;
  std::size_t rows = static_cast<std::size_t>(h < 0 ? -h : h);
  Bytes d(14 + 40 + 4 * static_cast<std::size_t>(tableEntries) + stride * rows, 0);
  d[0] = 'B', d[1] = 'M';
  Put32(d, 2, static_cast<std::uint32_t>(d.size()));
  Put32(d, 10, static_cast<std::uint32_t>(14 + 40 + 4 * tableEntries));
  Put32(d, 14, 40);
  Put32(d, 18, static_cast<std::uint32_t>(w));
  Put32(d, 22, static_cast<std::uint32_t>(h));
  Put16(d, 26, 1);
  Put16(d, 28, 8);
  Put32(d, 46, used);
  for (int i = 0; i < tableEntries; ++i) {  // entry i: blue i, green 255 - i, red i / 2
    d[54 + 4 * i] = static_cast<std::uint8_t>(i);
    d[55 + 4 * i] = static_cast<std::uint8_t>(255 - i);
    d[56 + 4 * i] = static_cast<std::uint8_t>(i / 2);
  }
  std::size_t pixels = 54 + 4 * static_cast<std::size_t>(tableEntries);
  for (std::size_t r = 0; r < rows; ++r)
    for (int x = 0; x < w; ++x) d[pixels + r * stride + x] = indices[r * w + x];
  return d;
}
ui::COLORREF Entry(int i) { return ui::Rgb(i / 2, 255 - i, i); }

TEST_F(DibFiles, EightBitsWithoutUsedCountGetTheFullPalette) {
  std::vector<std::uint8_t> idx = {0, 1, 2, 255, 128, 7};  // stored row 0 (the bottom) first
  writeAll(dir_.file("a.bmp"), Bmp8(3, 2, 0, 256, idx));
  CDib dib;
  ASSERT_EQ(dib.Load(dir_.file("a.bmp")), 1);
  EXPECT_EQ(dib.Colours(), 256u);
  ASSERT_EQ(dib.Palette().size(), 256u);
  EXPECT_EQ(dib.Palette()[255].blue, 255);
  EXPECT_EQ(dib.Palette()[255].green, 0);
  EXPECT_EQ(dib.PixelOffset(), 40u + 1024u);
  EXPECT_EQ(dib.Stride(), 4u);
  EXPECT_EQ(dib.PixelAt(0, 1), Entry(0));  // bottom row
  EXPECT_EQ(dib.PixelAt(2, 1), Entry(2));
  EXPECT_EQ(dib.PixelAt(0, 0), Entry(255));  // top row
  EXPECT_EQ(dib.PixelAt(2, 0), Entry(7));

  // Negative height: rows stored top-down.
  writeAll(dir_.file("b.bmp"), Bmp8(3, -2, 0, 256, idx));
  ASSERT_EQ(dib.Load(dir_.file("b.bmp")), 1);
  EXPECT_EQ(dib.Height(), 2);
  EXPECT_EQ(dib.PixelAt(0, 0), Entry(0));
  EXPECT_EQ(dib.PixelAt(2, 1), Entry(7));

  // A short table: indices past it are black, never read beyond it.
  writeAll(dir_.file("c.bmp"), Bmp8(3, 2, 4, 4, idx));
  ASSERT_EQ(dib.Load(dir_.file("c.bmp")), 1);
  EXPECT_EQ(dib.Palette().size(), 4u);
  EXPECT_EQ(dib.PixelAt(1, 1), Entry(1));
  EXPECT_EQ(dib.PixelAt(0, 0), 0u);
}

// A hand-made run-length file (8 or 4 bits) with a 16-entry table.
Bytes RleFile(int bits, int w, int h, const Bytes& stream) {
  Bytes d = Bmp8(w, h, 16, 16, Bytes(static_cast<std::size_t>(w * h), 0));
  d.resize(14 + 40 + 64);
  Put16(d, 28, static_cast<std::uint32_t>(bits));
  Put32(d, 30, bits == 8 ? 1 : 2);
  d.insert(d.end(), stream.begin(), stream.end());
  return d;
}

TEST_F(DibFiles, RunLengthFormsExpand) {
  // Bottom row first: a run and a row end; literals with padding and a run cut at the row's
  // end; a move right, one pixel and the end mark.
  const Bytes rle8 = {3, 5, 0, 0, 0, 3, 1, 2, 3, 0, 2, 9, 0, 0, 0, 2, 2, 0, 1, 7, 0, 1};
  writeAll(dir_.file("r8.bmp"), RleFile(8, 4, 3, rle8));
  CDib dib;
  ASSERT_EQ(dib.Load(dir_.file("r8.bmp")), 1);
  const int want8[3][4] = {{0, 0, 7, 0}, {1, 2, 3, 9}, {5, 5, 5, 0}};  // top row first
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.PixelAt(x, y), Entry(want8[y][x])) << x << "," << y;

  const Bytes rle4 = {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x67, 0, 1};
  writeAll(dir_.file("r4.bmp"), RleFile(4, 5, 2, rle4));
  ASSERT_EQ(dib.Load(dir_.file("r4.bmp")), 1);
  const int want4[2][5] = {{3, 4, 5, 6, 7}, {1, 2, 1, 2, 1}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.PixelAt(x, y), Entry(want4[y][x])) << x << "," << y;

  // A literal run longer than the data, and a move without its two bytes.
  for (const Bytes& bad : {Bytes{0, 9, 1, 2}, Bytes{3, 5, 0, 2, 1}}) {
    writeAll(dir_.file("rbad.bmp"), RleFile(8, 4, 3, bad));
    EXPECT_EQ(dib.Load(dir_.file("rbad.bmp")), 0);
  }
}

TEST_F(DibFiles, DamagedFilesAreRefused) {
  std::string good = Convert("-type TrueColor", "bmp3:" + dir_.file("good.bmp"));
  ASSERT_FALSE(good.empty());
  const Bytes file = readAll(dir_.file("good.bmp"));
  struct Case {
    const char* what;
    Bytes data;
  };
  std::vector<Case> cases;
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{13}, std::size_t{14}, std::size_t{30},
                          std::size_t{53}, std::size_t{54}, file.size() - 40, file.size() - 1})
    cases.push_back({"cut", Bytes(file.begin(), file.begin() + static_cast<long>(cut))});
  auto patched = [&](const char* what, std::size_t at, std::uint32_t v, bool wide = true) {
    Bytes d = file;
    wide ? Put32(d, at, v) : Put16(d, at, v);
    cases.push_back({what, d});
  };
  patched("signature", 0, 'M' | 'B' << 8, false);
  patched("width past the data", 18, 1000);
  patched("huge width", 18, 0x7FFFFFFF);
  patched("negative width", 18, static_cast<std::uint32_t>(-13));
  patched("zero height", 22, 0);
  patched("lowest height", 22, 0x80000000u);
  patched("huge used colours", 46, 0x40000000);
  patched("header size past the data", 14, 0x10000);
  patched("header too small", 14, 12);
  patched("depth 7", 28, 7, false);
  patched("unknown compression", 30, 9);
  patched("bit fields on 24 bits", 30, 3);
  {
    Bytes d = Bmp8(3, 2, 0, 256, {0, 1, 2, 3, 4, 5});
    d.resize(d.size() - 1024 - 8);  // table cut short, no pixels
    cases.push_back({"8-bit table past the data", d});
  }
  {
    ASSERT_FALSE(Convert("-type Palette", "bmp3:" + dir_.file("rle.bmp")).empty());
    const Bytes rle = readAll(dir_.file("rle.bmp"));
    ASSERT_EQ(rle[30], 1);  // run-length, 8 bits
    // The last row's end and the end mark are 4 bytes: a cut into the rows is refused.
    for (std::size_t cut : {std::size_t{5}, std::size_t{9}, std::size_t{30}, rle.size() - 1078})
      cases.push_back({"run-length data cut", Bytes(rle.begin(), rle.end() - static_cast<long>(cut))});
    Bytes topDown = rle;
    Put32(topDown, 22, static_cast<std::uint32_t>(-kH));
    cases.push_back({"run-length top-down", topDown});
    // A few bytes of runs may declare any size: pictures above the pixel limit are refused.
    Bytes huge = rle;
    Put32(huge, 18, 20000);
    Put32(huge, 22, 20000);
    cases.push_back({"run-length picture above the limit", huge});
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].what) + " #" + std::to_string(i));
    std::string path = dir_.file("bad" + std::to_string(i) + ".bmp");
    writeAll(path, cases[i].data);
    CDib dib;
    ASSERT_EQ(dib.Load(dir_.file("good.bmp")), 1);
    EXPECT_EQ(dib.Load(path), 0);
    EXPECT_FALSE(dib.IsLoaded());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_TRUE(dib.Block().empty());
    EXPECT_TRUE(dib.Picture().IsNull());
  }
  CDib dib;
  EXPECT_EQ(dib.Load(dir_.file("missing.bmp")), 0);
  EXPECT_EQ(dib.Load(dir_.path()), 0);  // a folder
}

TEST_F(DibFiles, DrawsOneToOneAndStretchedOffscreen) {
  ASSERT_FALSE(Convert("-type TrueColor", "bmp3:" + dir_.file("d.bmp")).empty());
  CDib dib;
  ASSERT_EQ(dib.Load(dir_.file("d.bmp")), 1);
  constexpr ui::COLORREF kFill = ui::Rgb(1, 2, 3);

  ui::MemorySurface whole(40, 30, kFill);
  {
    ui::Painter dc(whole);
    dib.Draw(dc, 5, 4);
  }
  ui::Bitmap shot{whole.image()};
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      bool inside = x >= 5 && x < 5 + kW && y >= 4 && y < 4 + kH;
      ASSERT_EQ(shot.PixelAt(x, y), inside ? SourcePixel(x - 5, y - 4) : kFill) << x << "," << y;
    }

  ui::MemorySurface part(20, 20, kFill);
  {
    ui::Painter dc(part);
    dib.Draw(dc, 0, 0, 4, 3);
  }
  shot = ui::Bitmap{part.image()};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(shot.PixelAt(x, y), x < 4 && y < 3 ? SourcePixel(x, y) : kFill) << x << "," << y;

  // Two by two source pixels from (3, 2) onto 8 x 8: every source pixel a 4 x 4 block, no blending.
  ui::MemorySurface stretched(10, 10, kFill);
  {
    ui::Painter dc(stretched);
    dib.StretchDraw(dc, ui::Rect{3, 2, 5, 4}, ui::Rect{1, 1, 9, 9});
  }
  shot = ui::Bitmap{stretched.image()};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 1 && x < 9 && y >= 1 && y < 9;
      ASSERT_EQ(shot.PixelAt(x, y), inside ? SourcePixel(3 + (x - 1) / 4, 2 + (y - 1) / 4) : kFill) << x << "," << y;
    }

  CDib empty;  // nothing loaded: nothing drawn
  ui::MemorySurface none(4, 4, kFill);
  {
    ui::Painter dc(none);
    empty.Draw(dc, 0, 0);
  }
  EXPECT_EQ(ui::Bitmap{none.image()}.PixelAt(0, 0), kFill);
}

}  // namespace
}  // namespace mgr
