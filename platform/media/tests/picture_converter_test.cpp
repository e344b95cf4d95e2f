// The renderer's converter: the fourth byte of what it writes is 0xFF for every input layout and
// size, as the windows take it (their pictures go to the screen without another pass).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "media/stock/picture_converter.h"

using namespace media;

namespace {

MediaType videoOf(const GUID& subtype, int width, int height, std::uint16_t bits, std::uint32_t compression) {
  VideoInfo v;
  v.bmi.width = width;
  v.bmi.height = height;
  v.bmi.bitCount = bits;
  v.bmi.compression = compression;
  MediaType mt;
  mt.majortype = MEDIATYPE_Video;
  mt.subtype = subtype;
  mt.setVideoInfo(v);
  return mt;
}

TEST(PictureConverter, EveryLayoutAndSizeComesOutWithAnOpaqueFourthByte) {
  struct Case {
    const char* name;
    MediaType type;
  };
  const int w = 64, h = 48;
  const Case cases[] = {
      {"YV12", videoOf(MEDIASUBTYPE_YV12, w, h, 12, com::makeFourcc("YV12"))},
      {"I420", videoOf(MEDIASUBTYPE_I420, w, h, 12, com::makeFourcc("I420"))},
      {"YUY2", videoOf(MEDIASUBTYPE_YUY2, w, h, 16, com::makeFourcc("YUY2"))},
      {"UYVY", videoOf(MEDIASUBTYPE_UYVY, w, h, 16, com::makeFourcc("UYVY"))},
      {"RGB32 bottom-up", videoOf(MEDIASUBTYPE_RGB32, w, h, 32, BI_RGB)},
      {"RGB32 top-down", videoOf(MEDIASUBTYPE_RGB32, w, -h, 32, BI_RGB)},
      {"RGB24", videoOf(MEDIASUBTYPE_RGB24, w, h, 24, BI_RGB)},
      {"RGB565", videoOf(MEDIASUBTYPE_RGB565, w, h, 16, BI_RGB)},
      {"RGB555", videoOf(MEDIASUBTYPE_RGB555, w, h, 16, BI_RGB)},
  };
  const int sizes[][2] = {{w, h}, {40, 30}, {17, 9}, {150, 100}};
  std::mt19937 rng(5);
  for (const Case& c : cases) {
    PictureLayout l;
    ASSERT_TRUE(layoutOf(c.type, &l)) << c.name;
    // Random bytes, the unused byte of RGB32 included: nothing of the input reaches the fourth byte.
    std::vector<std::uint8_t> picture(l.size);
    for (auto& b : picture) b = std::uint8_t(rng());
    for (auto scaling : {PictureConverter::Scaling::Fast, PictureConverter::Scaling::Smooth}) {
      PictureConverter converter(scaling);
      for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << c.name << " to " << size[0] << "x" << size[1]);
        const int stride = size[0] * 4 + 12;  // rows further apart than they are wide
        std::vector<std::uint8_t> out(std::size_t(stride) * std::size_t(size[1]), 0);
        ASSERT_TRUE(converter.convert(l, picture.data(), l.size, size[0], size[1], out.data(), stride, false));
        int clear = 0;
        for (int y = 0; y < size[1]; ++y)
          for (int x = 0; x < size[0]; ++x)
            clear += out[std::size_t(y) * std::size_t(stride) + std::size_t(x) * 4 + 3] != 0xFF;
        EXPECT_EQ(clear, 0);
      }
    }
  }
}

}  // namespace
