#pragma once
// What the main window sends a camera for its panel's buttons, its menus and the PTZ pad: the
// camera-control calls by device model (0..14, the high byte of the stored model value), as
// scripts of calls with the pauses between them. The window runs a script on the focused
// view's control, each pause as a timer, so nothing waits on the user-interface thread.
#include <cstdint>
#include <string>
#include <vector>

namespace mgr {

// One step of a script.
struct CamCtlCall {
  enum Kind {
    Numeric,  // PutCamCtlEx(channel 1, id, value, size)
    Hex,      // PutCamCtlString(id, hex, size), channel 1
    PtzPad,   // runs the PTZ pad modally; the steps after it only when it ends with OK
  };
  Kind kind = Numeric;
  int id = 0;
  std::uint32_t value = 0;
  std::string hex;
  int size = 0;
  int pauseMs = 0;  // wait before this step

  bool operator==(const CamCtlCall&) const = default;
};
using CamCtlScript = std::vector<CamCtlCall>;

CamCtlCall NumericCall(int id, std::uint32_t value, int size, int pauseMs = 0);
CamCtlCall HexCall(int id, std::string hex, int size, int pauseMs = 0);

// The panel's hold buttons: zoom 1041/1042, tilt 1043/1046, pan 1044/1045, focus 1049/1051 (press
// with the packed move value, release with 0), and the second "+"/"-" pair 1048/1055 (release).
// Empty when the model takes no such command. zoomMenu is set when a release on model 2 opens
// the zoom menu instead.
CamCtlScript PanelButtonScript(int id, int model, bool press, std::uint32_t value, bool* zoomMenu = nullptr);

// The screen menu's camera commands 32773..32774, 32785..32786, 32789..32796; empty for others.
CamCtlScript MenuCommandScript(int command);

// The zoom menu's commands 32801..32808 (x1..x8); empty for others.
CamCtlScript ZoomCommandScript(int command);
constexpr int kZoomCommandFirst = 32801, kZoomCommandLast = 32808;

// The camera movement of the PTZ pad and the pad's menu button: 6112 up, 6113 left, 6114
// right, 6115 down, 6116 enter, 1100 the PTZ menu; press (release false) or release.
CamCtlScript PtzMoveScript(int id, int model, bool release, std::uint32_t value);

// The panel's apply buttons 1097, 1098, 1099 and 1102 with the chosen combo entry (0-based).
CamCtlScript ApplyButtonScript(int id, int model, int selection);
// The combo an apply button reads: 1094, 1095 or 1096; 0 for other ids.
int ApplyButtonCombo(int id);

// A Pelco-D frame (address 1) as hex text: sync, address, two command bytes, two data bytes,
// checksum of bytes 2 to 6.
std::string PelcoFrame(int command1, int command2, int data1, int data2);

}  // namespace mgr
