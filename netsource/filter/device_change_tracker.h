#pragma once
// The session's decisions on each picture's device information: what changed against what the
// filter last saw (coding, size, bitrate, frame type, layout, signal, rate, motion and input
// events), the remembered state brought up to date, and the graph events to send, in order.
// Headless: the session thread holds the filter's settings lock around it and posts the events.
#include <array>
#include <cstdint>
#include <vector>

#include "netsource/filter/filter_settings.h"
#include "netsource/netlib/device_info_block.h"

namespace zpt {

struct GraphEvent {
  long code;
  long param1;
  long param2;
  bool operator==(const GraphEvent&) const = default;
};

struct DeviceChange {
  // In sending order. EC_ZPT_WINDOW_POS_CHANGED goes out with `layout` as its payload.
  std::vector<GraphEvent> events;
  std::array<std::uint8_t, 21> layout{};
  // The picture size changed: the session stops here (the graph rebuilds at the new size) and
  // the rest of the picture's information waits for the next session.
  bool sizeChanged = false;
  // The frame rate changed (the pacing table follows it already): the video pin takes it too.
  bool fpsChanged = false;
};

class DeviceChangeTracker {
 public:
  DeviceChangeTracker(FilterSettings& settings, DeviceFacts& facts) : settings_(settings), facts_(facts) {}

  // info: the picture's device information; layout: its 21-byte screen layout or null;
  // eventBits: the motion and input bits of the session's result word.
  DeviceChange onPicture(const netlib::DeviceInfoBlock& info, const std::uint8_t* layout, std::uint32_t eventBits);

 private:
  void trackLayoutAndSignal(const netlib::DeviceInfoBlock& info, const std::uint8_t* layout, DeviceChange& c);
  void trackEvents(std::uint32_t eventBits, DeviceChange& c);

  FilterSettings& settings_;
  DeviceFacts& facts_;
};

}  // namespace zpt
