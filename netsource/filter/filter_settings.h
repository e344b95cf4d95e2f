#pragma once
// The settings a filter keeps for its next session, and what the probe learned of the device.
#include <array>
#include <cstdint>
#include <string>

#include "netsource/filter/pacing_table.h"
#include "netsource/netlib/fourcc.h"

namespace zpt {

struct FilterSettings {
  std::string host = "192.168.1.100";
  std::uint16_t port = 1852;
  std::string alias;
  std::string user;
  std::string password;
  std::uint8_t loginChannel = 0;  // 0 is sent as 1
  long channelValue = 1;
  netlib::FourCC videoFourcc = netlib::fourcc("DX50");
  std::uint32_t width = 720, height = 480;
  std::uint32_t bitrate = 1000;
  std::uint8_t frameType = 3;
  std::uint32_t fps = 30;
  netlib::FourCC audioFourcc = netlib::fourcc("MPCM");
  std::uint32_t audioChannels = 2;
  std::uint32_t sampleRate = 11025;
  std::uint32_t audioBits = 4;
  long captureMode = 3;
  bool captureRestriction = false;
  bool motionEvent = false;
  bool dioEvent = false;
  long postInputSeconds = 0, postMotionSeconds = 0;
  bool internalCodec = true;
  bool recordAudio = false;
};

struct DeviceFacts {
  std::uint8_t channelCount = 0;
  char modelCode[5] = {};
  char cameraName[33] = {};
  std::array<std::uint8_t, 21> layout{};
  bool hasLayout = false;
  std::array<std::uint8_t, 4> signal{1, 1, 1, 1};
  std::uint32_t lastEvents = 0;
  PacingTable pacing = pacingFor(30);
};

struct AccountDefaultsCache {
  std::string guestLogin;
};

}  // namespace zpt
