// Hexadecimal camera values, screen-mode unpacking and the serial hand-over queue.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bytes/little_endian.h"
#include "viewerctrl/hex_text.h"
#include "viewerctrl/screen_mode.h"
#include "viewerctrl/serial_queue.h"

namespace zpt {
namespace {

TEST(HexTextToBytes, ConvertsPairsAndStopsAtTheFirstNonDigit) {
  struct Row {
    const char* text;
    int count;
    int result;
    std::vector<std::uint8_t> bytes;
  };
  const Row rows[] = {
      {"0a1B", 4, 2, {0x0A, 0x1B}},
      {"FFff00", 6, 3, {0xFF, 0xFF, 0x00}},
      {"0G", 2, -1, {}},
      {"0a1", 4, -1, {}},  // the text ends inside the count
      {"12345", 5, 2, {0x12, 0x34}},
      {"", 0, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << r.text << '"');
    std::uint8_t out[8] = {};
    ASSERT_EQ(HexTextToBytes(r.text, out, r.count), r.result);
    if (r.result > 0) {
      EXPECT_EQ(std::vector<std::uint8_t>(out, out + r.result), r.bytes);
    }
  }
  std::uint8_t out[2];
  EXPECT_EQ(HexTextToBytes(nullptr, out, 2), -1);
  EXPECT_EQ(HexTextToBytes("00", nullptr, 2), -1);
}

TEST(ScreenMode, UnpacksTheBytesAndRefusesValuesOutOfRange) {
  struct Row {
    long mode, option;
    bool ok;
    ScreenModeRequest want;
  };
  const Row rows[] = {
      {3, 0, true, {3, 0, 0, 0, 0}},
      {1, 0, true, {1, 0, 0, 0, 0}},
      {0, 0, false, {}},
      {7, 0, false, {}},
      {0x020106, 0x0304, true, {6, 1, 2, 4, 3}},
      {0x020506, 0x0304, false, {}},  // byte 1 is 5
      {0x020106, 0x0404, false, {}},  // option byte 1 is 4
      {0x000106, 0x0101, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    const auto got = unpackScreenMode(r.mode, r.option);
    ASSERT_EQ(got.has_value(), r.ok);
    if (!got) continue;
    EXPECT_EQ(got->mode, r.want.mode);
    EXPECT_EQ(got->a, r.want.a);
    EXPECT_EQ(got->b, r.want.b);
    EXPECT_EQ(got->c, r.want.c);
    EXPECT_EQ(got->d, r.want.d);
  }
}

TEST(SerialDataQueue, HandsChunksOverInOrderAndDropsTheEleventh) {
  SerialDataQueue q;
  for (int i = 0; i < kSerialNodes; ++i) {
    const std::uint8_t b = std::uint8_t(i);
    ASSERT_TRUE(q.push(1, 232, 1, &b));
  }
  const std::uint8_t extra = 0xEE;
  EXPECT_FALSE(q.push(1, 485, 1, &extra));
  EXPECT_EQ(q.waiting(), kSerialNodes);
  SerialChunk c;
  ASSERT_TRUE(q.pop(&c));
  EXPECT_EQ(c.data[0], 0);
  // A freed node takes the next chunk, which still comes last.
  ASSERT_TRUE(q.push(2, 485, 1, &extra));
  for (int i = 1; i < kSerialNodes; ++i) {
    ASSERT_TRUE(q.pop(&c));
    EXPECT_EQ(c.data[0], i);
  }
  ASSERT_TRUE(q.pop(&c));
  EXPECT_EQ(c.channel, 2);
  EXPECT_EQ(c.serialType, 485);
  EXPECT_EQ(c.data[0], 0xEE);
  EXPECT_FALSE(q.pop(&c));
}

TEST(SerialDataQueue, KeepsTheFirst1024BytesOfALongChunk) {
  SerialDataQueue q;
  std::vector<std::uint8_t> big(3000, 0x5A);
  ASSERT_TRUE(q.push(1, 232, int(big.size()), big.data()));
  SerialChunk c;
  ASSERT_TRUE(q.pop(&c));
  EXPECT_EQ(c.length, kSerialChunkBytes);
  EXPECT_EQ(c.data[1023], 0x5A);
  ASSERT_TRUE(q.push(1, 232, -5, big.data()));
  ASSERT_TRUE(q.pop(&c));
  EXPECT_EQ(c.length, 0);
}

}  // namespace
}  // namespace zpt

#include "viewerctrl/bmp_file.h"

namespace zpt {
namespace {

std::vector<std::uint8_t> dibOf(std::uint32_t headerSize, std::uint32_t coloursUsed, std::size_t total) {
  std::vector<std::uint8_t> d(total, 0);
  bytes::store32(d.data(), headerSize);
  bytes::store32(d.data() + 32, coloursUsed);
  return d;
}
std::uint32_t le32At(const std::array<std::uint8_t, 14>& h, int at) { return bytes::load32(h.data() + at); }

TEST(BmpFileHeader, SizeAndPixelOffsetFollowTheBitmap) {
  auto plain = dibOf(40, 0, 40 + 4 * 3 * 2);
  auto h = bmpFileHeader(plain.data(), plain.size());
  EXPECT_EQ(h[0], 'B');
  EXPECT_EQ(h[1], 'M');
  EXPECT_EQ(le32At(h, 2), 14 + plain.size());
  EXPECT_EQ(le32At(h, 10), 54u);
  auto palette = dibOf(40, 256, 40 + 1024 + 64);
  EXPECT_EQ(le32At(bmpFileHeader(palette.data(), palette.size()), 10), 14u + 40 + 1024);
  // A header that claims more than the bitmap holds gives no file header.
  auto broken = dibOf(40, 1000, 100);
  EXPECT_EQ(bmpFileHeader(broken.data(), broken.size())[0], 0);
  EXPECT_EQ(bmpFileHeader(plain.data(), 20)[0], 0);
}

}  // namespace
}  // namespace zpt

#include "viewerctrl/caption_model.h"

namespace zpt {
namespace {

TEST(Caption, TextFollowsTheOptionBitsInOrder) {
  CaptionInputs in;
  in.viewNum = 3;
  in.fps = 25;
  in.cameraName = "Gate";
  in.width = 704;
  in.height = 480;
  struct Row {
    int bits;
    const char* text;
  };
  const Row rows[] = {
      {0x61, "# 3  /25/Gate"}, {0x20, "/25"}, {0x09, "/Gate/704x480"}, {0x69, "# 3  /25/Gate/704x480"}, {0x110, "/"},
  };
  for (const Row& r : rows) {
    in.captionData = r.bits;
    EXPECT_EQ(composeCaption(in).text, r.text) << r.bits;
  }
  in.viewNum = 0;
  in.captionData = 0x61;
  EXPECT_EQ(composeCaption(in).text, "/25/Gate");
}

TEST(Caption, StatusLettersCountOtherChannelsOnlyOnTheFourChannelModel) {
  CaptionInputs in;
  in.captionData = 0x110;
  in.motion[2] = 7;
  in.input = 1;
  in.cameraModel = "K79M";
  EXPECT_EQ(composeCaption(in).text, "/MS");
  in.cameraModel = "K73M";
  EXPECT_EQ(composeCaption(in).text, "/S");
  EXPECT_FALSE(composeCaption(in).lamps);
}

TEST(Caption, LampsMirrorTheChannelWords) {
  CaptionInputs in;
  in.captionData = 0x10;
  in.motion[0] = 5;
  in.signal[1] = 1;
  in.input = 1;
  in.cameraModel = "K79M";
  CaptionView v = composeCaption(in);
  ASSERT_TRUE(v.lamps);
  EXPECT_EQ(v.lampChannels, 4);
  EXPECT_TRUE(v.motionLamp[0]);
  EXPECT_FALSE(v.signalLamp[0]);
  EXPECT_TRUE(v.signalLamp[1]);
  EXPECT_TRUE(v.inputLamp);
  in.cameraModel = "K73M";
  EXPECT_EQ(composeCaption(in).lampChannels, 1);
}

TEST(Caption, BarHeightAndLampBlockGeometry) {
  EXPECT_EQ(captionBarHeight(700), 23);
  EXPECT_EQ(captionBarHeight(352), 17);
  EXPECT_EQ(captionBarHeight(0), 0);
  const LampBlock four = lampBlock(700, 23, true);  // s = 11
  EXPECT_EQ(four.left, 700 - 60);
  ASSERT_EQ(four.motion.size(), 4u);
  EXPECT_EQ(four.motion[0].bottom, 11);
  EXPECT_EQ(four.signal[0].top, 12);
  EXPECT_EQ(four.motion[1].left - four.motion[0].right, 1);
  EXPECT_EQ(four.input.right, 700);
  const LampBlock one = lampBlock(352, 17, false);  // s = 8
  EXPECT_EQ(one.left, 352 - 18);
  EXPECT_EQ(one.input.right, 352);
}

}  // namespace
}  // namespace zpt

#include <unistd.h>

#include "viewerctrl/desktop_power.h"
#include "viewerctrl/viewer_control.h"

namespace zpt {
namespace {

// Two controls without windows: the first switches the screen saver off, only the last one to
// go switches it on again, and the display is asked to stay on while each lives.
TEST(DesktopPower, FirstControlSwitchesTheScreenSaverOffAndTheLastOn) {
  setScreenSaverMutexName("_ZPTVIEWERCTRL_TEST_" + std::to_string(getpid()));
  std::vector<bool> saver;
  std::vector<std::uint32_t> power;
  setScreenSaverHook([&](bool on) { saver.push_back(on); });
  setExecutionStateHook([&](std::uint32_t f) { power.push_back(f); });
  com::IDispatch* a = nullptr;
  com::IDispatch* b = nullptr;
  ASSERT_EQ(CZPTViewerCtrlCtrl::create(com::IDispatch::iid, reinterpret_cast<void**>(&a)), com::S_OK);
  EXPECT_EQ(saver, std::vector<bool>{false});
  ASSERT_EQ(CZPTViewerCtrlCtrl::create(com::IDispatch::iid, reinterpret_cast<void**>(&b)), com::S_OK);
  EXPECT_EQ(saver, std::vector<bool>{false});
  a->Release();
  EXPECT_EQ(saver, std::vector<bool>{false});
  b->Release();
  EXPECT_EQ(saver, (std::vector<bool>{false, true}));
  EXPECT_EQ(power, (std::vector<std::uint32_t>{0x80000002u, 0x80000002u, 0x80000000u, 0x80000000u}));
  setScreenSaverHook({});
  setExecutionStateHook({});
}

}  // namespace
}  // namespace zpt
