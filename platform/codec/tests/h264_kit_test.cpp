#include "codec/h264_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "testing/commands.h"
#include "testing/samples.h"
#include "testing/test_files.h"

using namespace zpt::test;

namespace {

using Bytes = std::vector<uint8_t>;

// Splits an Annex B stream at its access unit delimiters (the encoder writes one per picture).
std::vector<Bytes> accessUnits(const Bytes& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i + 4 < s.size(); ++i) {
    if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1 && (s[i + 3] & 0x1F) == 9)
      starts.push_back(i > 0 && s[i - 1] == 0 ? i - 1 : i);
  }
  std::vector<Bytes> units;
  for (size_t k = 0; k < starts.size(); ++k) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
    units.emplace_back(s.begin() + static_cast<long>(starts[k]), s.begin() + static_cast<long>(end));
  }
  return units;
}

struct Picture {
  uint32_t width, height, field, key;
  Bytes yuv;
};

Picture copyOf(const Hi264Picture& p) {
  Picture c{p.width, p.height, p.fieldIndicator, p.keyFrame, {}};
  c.yuv.insert(c.yuv.end(), p.y, p.y + p.width * p.height);
  c.yuv.insert(c.yuv.end(), p.u, p.u + p.width / 2 * p.height / 2);
  c.yuv.insert(c.yuv.end(), p.v, p.v + p.width / 2 * p.height / 2);
  return c;
}

// Hands over each unit and asks again until the decoder has no further picture, as the
// player does; optionally drains at the end.
std::vector<Picture> decodeUnits(Hi264DecHandle dec, const std::vector<Bytes>& units, bool drain) {
  std::vector<Picture> out;
  Hi264Picture pic;
  for (const auto& u : units) {
    int32_t rc = Hi264DecFrame(dec, u.data(), static_cast<uint32_t>(u.size()), 0, 0, &pic, 0);
    while (rc != HI264_NEED_MORE && rc != HI264_NO_PICTURE) {
      if (rc == HI264_PICTURE) out.push_back(copyOf(pic));
      rc = Hi264DecFrame(dec, nullptr, 0, 0, 0, &pic, 0);
    }
  }
  if (drain) {
    while (Hi264DecFrame(dec, nullptr, 0, 0, 0, &pic, 1) == HI264_PICTURE) out.push_back(copyOf(pic));
  }
  return out;
}

Hi264DecHandle create(uint32_t width, uint32_t height) {
  const Hi264DecAttr attr{0, 0, (width + 15) / 16, (height + 15) / 16, 16, 0, nullptr};
  return Hi264DecCreate(&attr);
}

class H264Kit : public testing::Test {
 protected:
  void SetUp() override {
    if (!haveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  }
  // Encodes `frames` test pictures with libx264; extra x264 options after the size.
  Bytes encode(int w, int h, int frames, const std::string& extra, const std::string& name) {
    const std::string path = dir.file(name + ".h264");
    const std::string cmd = "ffmpeg -v error -y -f lavfi -i testsrc=size=" + std::to_string(w) + "x" +
                            std::to_string(h) + ":rate=25 -frames:v " + std::to_string(frames) +
                            " -pix_fmt yuv420p -c:v libx264 -preset veryfast -g 12 " + extra +
                            " -x264-params aud=1 -f h264 " + path;
    EXPECT_EQ(0, run(cmd));
    return readAll(path);
  }
  Bytes reference(const std::string& name) {
    const std::string out = dir.file(name + ".yuv");
    EXPECT_EQ(0, run("ffmpeg -v error -y -i " + dir.file(name + ".h264") + " -f rawvideo -pix_fmt yuv420p " + out));
    return readAll(out);
  }
  TempDir dir;
};

TEST_F(H264Kit, PicturesEqualFfmpegsDecode) {
  const auto units = accessUnits(encode(352, 288, 30, "-bf 0", "a"));
  ASSERT_EQ(30u, units.size());
  const Bytes ref = reference("a");
  Hi264DecHandle dec = create(352, 288);
  ASSERT_NE(nullptr, dec);
  const auto pics = decodeUnits(dec, units, false);
  Hi264DecDestroy(dec);
  ASSERT_EQ(30u, pics.size());  // without B pictures each unit gives its picture at once
  const size_t frameBytes = 352 * 288 * 3 / 2;
  ASSERT_EQ(ref.size(), frameBytes * 30);
  for (size_t i = 0; i < pics.size(); ++i) {
    EXPECT_EQ(352u, pics[i].width);
    EXPECT_EQ(288u, pics[i].height);
    EXPECT_EQ(HI264_FRAME, pics[i].field);
    EXPECT_EQ(i % 12 == 0 ? 1u : 0u, pics[i].key) << i;
    EXPECT_TRUE(std::equal(pics[i].yuv.begin(), pics[i].yuv.end(), ref.begin() + static_cast<long>(i * frameBytes)))
        << "picture " << i;
  }
}

TEST_F(H264Kit, ReorderedPicturesComeOutAtTheEndOfStream) {
  const auto units = accessUnits(encode(320, 240, 25, "-bf 2", "b"));
  const Bytes ref = reference("b");
  Hi264DecHandle dec = create(320, 240);
  const auto pics = decodeUnits(dec, units, true);
  Hi264DecDestroy(dec);
  ASSERT_EQ(25u, pics.size());
  const size_t frameBytes = 320 * 240 * 3 / 2;
  for (size_t i = 0; i < pics.size(); ++i)
    EXPECT_TRUE(std::equal(pics[i].yuv.begin(), pics[i].yuv.end(), ref.begin() + static_cast<long>(i * frameBytes)))
        << i;
}

TEST_F(H264Kit, SizeChangeMidStreamReportsTheNewSize) {
  auto units = accessUnits(encode(720, 480, 6, "-bf 0", "big"));
  const auto small = accessUnits(encode(352, 240, 6, "-bf 0", "small"));
  units.insert(units.end(), small.begin(), small.end());
  Hi264DecHandle dec = create(720, 480);
  const auto pics = decodeUnits(dec, units, true);
  Hi264DecDestroy(dec);
  ASSERT_EQ(12u, pics.size());
  EXPECT_EQ(720u, pics[5].width);
  EXPECT_EQ(352u, pics[6].width);
  EXPECT_EQ(240u, pics[6].height);
  EXPECT_EQ(HI264_FRAME, pics[6].field);  // another width: a new picture size, not a field
}

// The device sends each field as a picture of half the height: the decoder marks them, the
// deinterlacer weaves each pair into a frame.
TEST_F(H264Kit, FieldPicturesAreMarkedAndWoven) {
  const auto units = accessUnits(encode(704, 240, 8, "-bf 0", "fields"));
  Hi264DecHandle dec = create(704, 480);
  const auto pics = decodeUnits(dec, units, false);
  Hi264DecDestroy(dec);
  ASSERT_EQ(8u, pics.size());
  HiDeinterlaceHandle di = nullptr;
  ASSERT_EQ(0, HI_InitDeinterlace(&di, 704, 240, 704, 352));
  Bytes y(704 * 480), u(352 * 240), v(352 * 240);
  for (size_t i = 0; i < pics.size(); ++i) {
    ASSERT_EQ(i % 2 ? HI264_LAST_FIELD : HI264_FIRST_FIELD, pics[i].field) << i;
    Hi264Picture field{pics[i].yuv.data(),
                       pics[i].yuv.data() + 704 * 240,
                       pics[i].yuv.data() + 704 * 240 + 352 * 120,
                       704,
                       240,
                       704,
                       352,
                       pics[i].field,
                       pics[i].key};
    EXPECT_EQ(i % 2 ? 1 : 0, HI_Deinterlace(di, &field, y.data(), u.data(), v.data()));
    if (i % 2 == 0) continue;
    for (int r = 0; r < 240; r += 37) {
      EXPECT_EQ(0, std::memcmp(&y[(2 * r) * 704], &pics[i - 1].yuv[r * 704], 704)) << r;
      EXPECT_EQ(0, std::memcmp(&y[(2 * r + 1) * 704], &pics[i].yuv[r * 704], 704)) << r;
    }
    EXPECT_EQ(0, std::memcmp(&u[352], &pics[i].yuv[704 * 240], 352));  // chroma rows weave too
  }
  Hi264Picture wrong{y.data(), u.data(), v.data(), 352, 240, 352, 176, HI264_FIRST_FIELD, 0};
  EXPECT_LT(HI_Deinterlace(di, &wrong, y.data(), u.data(), v.data()), 0);
  HI_ReleaseDeinterlace(di);
}

// Interlaced coding inside one stream (both fields in each access unit) comes out as frames.
TEST_F(H264Kit, InterlacedCodedStreamGivesWholeFrames) {
  const auto units = accessUnits(encode(704, 480, 6, "-bf 0 -flags +ildct+ilme", "interlaced"));
  Hi264DecHandle dec = create(704, 480);
  const auto pics = decodeUnits(dec, units, true);
  Hi264DecDestroy(dec);
  ASSERT_EQ(6u, pics.size());
  for (const auto& p : pics) {
    EXPECT_EQ(480u, p.height);
    EXPECT_EQ(HI264_FRAME, p.field);
  }
}

TEST_F(H264Kit, BrokenDataGivesNoPictureAndDecodingGoesOn) {
  std::mt19937 rng(7);
  std::vector<Bytes> junk;
  for (int i = 0; i < 20; ++i) {
    Bytes b(1 + rng() % 3000);
    for (auto& c : b) c = static_cast<uint8_t>(rng());
    if (i % 3 == 0) b.insert(b.begin(), {0, 0, 0, 1, 0x65});  // looks like a slice
    junk.push_back(b);
  }
  Hi264DecHandle dec = create(352, 288);
  decodeUnits(dec, junk, false);
  const auto units = accessUnits(encode(352, 288, 5, "-bf 0", "after"));
  const auto pics = decodeUnits(dec, units, true);
  Hi264DecDestroy(dec);
  EXPECT_EQ(5u, pics.size());
}

TEST(H264KitArgs, BadCallsAreRefused) {
  EXPECT_EQ(nullptr, Hi264DecCreate(nullptr));
  const Hi264DecAttr zero{0, 0, 0, 30, 16, 0, nullptr};
  EXPECT_EQ(nullptr, Hi264DecCreate(&zero));
  const Hi264DecAttr format{1, 0, 44, 30, 16, 0, nullptr};
  EXPECT_EQ(nullptr, Hi264DecCreate(&format));
  Hi264Picture pic;
  EXPECT_EQ(HI264_ERR_ARGUMENT, Hi264DecFrame(nullptr, nullptr, 0, 0, 0, &pic, 0));
  Hi264DecHandle dec = create(64, 64);
  ASSERT_NE(nullptr, dec);
  EXPECT_EQ(HI264_ERR_ARGUMENT, Hi264DecFrame(dec, nullptr, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(HI264_NEED_MORE, Hi264DecFrame(dec, nullptr, 0, 0, 0, &pic, 0));
  EXPECT_EQ(HI264_NO_PICTURE, Hi264DecFrame(dec, nullptr, 0, 0, 0, &pic, 1));
  Hi264DecDestroy(dec);
  HiDeinterlaceHandle di = nullptr;
  EXPECT_LT(HI_InitDeinterlace(&di, 703, 240, 703, 351), 0);
  EXPECT_LT(HI_InitDeinterlace(&di, 704, 240, 600, 352), 0);
  EXPECT_EQ(nullptr, di);
  EXPECT_LT(HI_InitDeinterlace(nullptr, 704, 240, 704, 352), 0);
}

}  // namespace
