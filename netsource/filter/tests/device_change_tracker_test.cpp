// The session's decisions on a picture's device information, one picture after another.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "media/codes.h"
#include "netsource/filter/device_change_tracker.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "netsource/netlib/session_result.h"

namespace zpt {
namespace {

namespace r = netlib::result;

netlib::DeviceInfoBlock steady() {
  netlib::DeviceInfoBlock info;
  const FilterSettings s;
  info.videoCodec = s.videoFourcc;
  info.width = std::uint16_t(s.width), info.height = std::uint16_t(s.height);
  info.bitrate = s.bitrate, info.frameType = s.frameType, info.fps = s.fps;
  info.eventBytes = {0x40, 0x40, 0x40, 0x40};  // no signal lost: every channel shows a picture
  return info;
}

struct Picture {
  const char* what;
  netlib::DeviceInfoBlock info;
  bool withLayout;
  std::uint8_t layoutByte;
  std::uint32_t eventBits;
  std::vector<GraphEvent> events;
  bool sizeChanged;
  bool fpsChanged;
};

TEST(DeviceChangeTracker, EachPictureGivesTheEventsOfWhatChangedInOrder) {
  FilterSettings settings;
  DeviceFacts facts;
  facts.signal = {0x40, 0x40, 0x40, 0x40};
  const auto with = [](auto change) {
    netlib::DeviceInfoBlock info = steady();
    change(info);
    return info;
  };
  const std::uint32_t motion2 = r::kMotion << 1;
  const std::vector<Picture> pictures = {
      {"nothing new", steady(), false, 0, 0, {}, false, false},
      {"coding and bitrate",
       with([](auto& i) { i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000; }),
       false,
       0,
       0,
       {{EC_ZPT_OUTPUT_TYPE_CHANGED, 0, 0}, {EC_ZPT_BITRATE_CHANGED, 2000, 0}},
       false,
       false},
      {"size stops the session before the rest",
       with([](auto& i) {
         i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000, i.width = 352, i.height = 240, i.frameType = 1;
       }),
       false,
       0,
       0,
       {{EC_VIDEO_SIZE_CHANGED, 352 | 240 << 16, 0}},
       true,
       false},
      {"the rest after the size",
       with([](auto& i) {
         i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000, i.width = 352, i.height = 240, i.frameType = 1,
         i.fps = 15;
       }),
       false,
       0,
       0,
       {{EC_ZPT_FRAME_TYPE_CHANGED, 1, 0}},
       false,
       true},
      {"a layout first, then signal lost on channel 3 and motion on 2",
       with([](auto& i) {
         i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000, i.width = 352, i.height = 240, i.frameType = 1,
         i.fps = 15, i.eventBytes[2] = 0;
       }),
       true,
       7,
       motion2,
       {{EC_ZPT_WINDOW_POS_CHANGED, 0, 0}, {EC_ZPT_NO_SIGNAL, 3, 0}, {EC_ZPT_MOTION_START, 224, 2}},
       false,
       false},
      {"the same layout again: nothing",
       with([](auto& i) {
         i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000, i.width = 352, i.height = 240, i.frameType = 1,
         i.fps = 15, i.eventBytes[2] = 0;
       }),
       true,
       7,
       motion2,
       {},
       false,
       false},
      {"motion ends, input starts, no layout: channel 1 alone counts",
       with([](auto& i) {
         i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000, i.width = 352, i.height = 240, i.frameType = 1,
         i.fps = 15, i.eventBytes[0] = 0;
       }),
       false,
       0,
       r::kDigitalInput,
       {{EC_ZPT_NO_SIGNAL, 1, 0}, {EC_ZPT_MOTION_END, 0, 2}, {EC_ZPT_DIO_START, 0, 1}},
       false,
       false},
      {"a layout back: it is new again",
       with([](auto& i) {
         i.videoCodec = netlib::fourcc("H264"), i.bitrate = 2000, i.width = 352, i.height = 240, i.frameType = 1,
         i.fps = 15, i.eventBytes = {0, 0x40, 0x40, 0x40};
       }),
       true,
       7,
       0,
       {{EC_ZPT_WINDOW_POS_CHANGED, 0, 0}, {EC_ZPT_NO_SIGNAL, 3, 0x40}, {EC_ZPT_DIO_END, 0, 1}},
       false,
       false},
  };
  for (const Picture& p : pictures) {
    std::array<std::uint8_t, 21> layout{};
    layout.fill(p.layoutByte);
    const DeviceChange c =
        DeviceChangeTracker(settings, facts).onPicture(p.info, p.withLayout ? layout.data() : nullptr, p.eventBits);
    EXPECT_EQ(c.events, p.events) << p.what;
    EXPECT_EQ(c.sizeChanged, p.sizeChanged) << p.what;
    EXPECT_EQ(c.fpsChanged, p.fpsChanged) << p.what;
    if (!c.events.empty() && c.events[0].code == EC_ZPT_WINDOW_POS_CHANGED) {
      EXPECT_EQ(c.layout, layout) << p.what;
    }
  }
  EXPECT_EQ(settings.fps, 15u);
  EXPECT_EQ(facts.pacing, pacingFor(15));
  EXPECT_EQ(settings.width, 352u);
}

}  // namespace
}  // namespace zpt
