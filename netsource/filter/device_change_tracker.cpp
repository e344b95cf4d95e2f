#include "netsource/filter/device_change_tracker.h"

#include <cstring>

#include "media/codes.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "netsource/netlib/session_result.h"

namespace zpt {

namespace r = netlib::result;

DeviceChange DeviceChangeTracker::onPicture(const netlib::DeviceInfoBlock& info, const std::uint8_t* layout,
                                            std::uint32_t eventBits) {
  DeviceChange c;
  if (info.videoCodec != settings_.videoFourcc) {
    settings_.videoFourcc = info.videoCodec;
    c.events.push_back({EC_ZPT_OUTPUT_TYPE_CHANGED, 0, 0});
  }
  if (info.width != settings_.width || info.height != settings_.height) {
    settings_.width = info.width, settings_.height = info.height;
    c.events.push_back({EC_VIDEO_SIZE_CHANGED, long(info.width) | long(info.height) << 16, 0});
    c.sizeChanged = true;
    return c;
  }
  // The layout goes first; the other changes follow in the order they are found.
  const std::size_t afterLayout = c.events.size();
  if (info.bitrate != settings_.bitrate) {
    settings_.bitrate = info.bitrate;
    c.events.push_back({EC_ZPT_BITRATE_CHANGED, long(info.bitrate), 0});
  }
  if (info.frameType != settings_.frameType) {
    settings_.frameType = info.frameType;
    c.events.push_back({EC_ZPT_FRAME_TYPE_CHANGED, long(info.frameType), 0});
  }
  const bool layoutChanged = layout && (!facts_.hasLayout || std::memcmp(facts_.layout.data(), layout, 21) != 0);
  trackLayoutAndSignal(info, layout, c);
  if (layoutChanged) {
    c.layout = facts_.layout;
    c.events.insert(c.events.begin() + long(afterLayout), GraphEvent{EC_ZPT_WINDOW_POS_CHANGED, 0, 0});
  }
  if (info.fps != settings_.fps) {
    settings_.fps = info.fps;
    facts_.pacing = pacingFor(int(info.fps));
    c.fpsChanged = true;
  }
  trackEvents(eventBits, c);
  return c;
}

void DeviceChangeTracker::trackLayoutAndSignal(const netlib::DeviceInfoBlock& info, const std::uint8_t* layout,
                                               DeviceChange& c) {
  if (!layout) {
    facts_.hasLayout = false;
    const std::uint8_t state = info.eventBytes[0] & 0x40;
    if (state != facts_.signal[0]) {
      facts_.signal[0] = state;
      c.events.push_back({EC_ZPT_NO_SIGNAL, 1, state});
    }
    return;
  }
  std::memcpy(facts_.layout.data(), layout, 21);
  facts_.hasLayout = true;
  for (int n = 0; n < 4; ++n) {
    const std::uint8_t state = info.eventBytes[std::size_t(n)] & 0x40;
    if (state != facts_.signal[std::size_t(n)]) {
      facts_.signal[std::size_t(n)] = state;
      c.events.push_back({EC_ZPT_NO_SIGNAL, n + 1, state});
    }
  }
}

void DeviceChangeTracker::trackEvents(std::uint32_t eventBits, DeviceChange& c) {
  const std::uint32_t bits = eventBits & (0x0F0000u | r::kDigitalInput);
  const std::uint32_t changed = bits ^ facts_.lastEvents;
  facts_.lastEvents = bits;
  for (int n = 0; n < 4; ++n) {
    const std::uint32_t m = r::kMotion << n;
    if (!(changed & m)) continue;
    if (bits & m) c.events.push_back({EC_ZPT_MOTION_START, 224, n + 1});
    else c.events.push_back({EC_ZPT_MOTION_END, 0, n + 1});
  }
  if (changed & r::kDigitalInput)
    c.events.push_back({(bits & r::kDigitalInput) ? EC_ZPT_DIO_START : EC_ZPT_DIO_END, 0, 1});
}

}  // namespace zpt
