#pragma once
// What the camera panel shows of the focused view (bit rate, frame size), the resolution
// choices with the models that take them, and the device tree's model names and server tip.
#include <array>
#include <memory>
#include <string>

#include "manager/core/cam_info.h"

namespace mgr {

// "VBR" for 0, "%.1fM" of value / 1000 from 1000 on, else "%dK".
std::string BitrateText(int value);
// "QVGA", "CIF", "VGA", "4CIF", "D1", "720P", "1080P" by frame size, "" for any other.
std::string ResolutionText(int width, int height);

struct FrameSize {
  int width, height;
};
constexpr int kResolutionChoices = 7;
// Choice 0..6: 320 x 240, 352 x 240, 640 x 480, 704 x 480, 720 x 480, 1280 x 720, 1920 x 1080.
FrameSize ResolutionOfChoice(int choice);
// Models 12 and 13 take every choice, 9, 10, 11 and 14 up to 5 (720P), the others up to 4 (D1).
bool ResolutionSupported(int model, int choice);

// The maker's device name of a model number (0..14; any other number the last one's).
const char* DeviceModelName(int model);
constexpr int kDeviceModelNames = 15;

// The server item's tip: type, address, port, channels, account and audio, one per line.
std::string ServerInfoText(const CCamInfo& cam);

// The talk channel dialog's information on a cell: name, address, port and microphone of the
// first camera (in slot order) whose first channel is on that view; "Not Connected ..." for none.
std::string TalkChannelInfoText(const std::array<std::unique_ptr<CCamInfo>, kMaxCameras>& cameras, int view);

// The browser address of a camera: "http://host/" (an IPv6 literal in brackets); "" when the
// address is empty or is neither a host name nor an address literal.
std::string WebLinkUrl(const std::string& address);

}  // namespace mgr
