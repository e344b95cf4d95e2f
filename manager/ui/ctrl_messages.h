#pragma once
// The messages the manager's skinned controls and small pop-ups send to the application's main
// window (never to their own dialog): control id in wParam, a sender-specific value in lParam.
// Always sent synchronously; without a main window they are dropped.
#include <cstdint>

#include "ui/message.h"

namespace mgr {

constexpr ui::UINT WM_CTRL_CLICKED = ui::WM_USER + 1200;      // id, 0 / the control / a state or value
constexpr ui::UINT WM_CTRL_HOLD = ui::WM_USER + 1201;         // id, packed move value
constexpr ui::UINT WM_CTRL_LBUTTONDOWN = ui::WM_USER + 1202;  // id, the control
constexpr ui::UINT WM_SLIDER_POS = ui::WM_USER + 1203;        // slider id, position
constexpr ui::UINT WM_SERIAL_DATA = ui::WM_USER + 1204;       // 0, bytes received (1..4096)
constexpr ui::UINT WM_CTRL_RCLICKED = ui::WM_USER + 1205;     // id, the control
constexpr ui::UINT WM_CTRL_SPARE = ui::WM_USER + 1206;        // nothing sends it
constexpr ui::UINT WM_CTRL_HOVER = ui::WM_USER + 1207;        // id, 0

// Pseudo ids of the camera panel's list choices (not dialog controls).
constexpr int kNumericListChoice = 11024;     // lParam: the chosen value
constexpr int kResolutionListChoice = 11025;  // lParam: resolution code 0..6
// The quality list's choice: its own id, which no handler takes for a bit rate.
constexpr int kQualityListChoice = 11026;  // lParam: the chosen value

// The channel pop-up's notices (1150..1166) carry the check state in bits 0..15 and the pop-up's
// own cell (view 0..15) plus 1 in bits 16..23, so the main window acts on that cell's device.
constexpr ui::LPARAM PackChannelPopupValue(int view, int state) {
  return static_cast<ui::LPARAM>((static_cast<std::uint32_t>(state) & 0xFFFF) |
                                 ((static_cast<std::uint32_t>(view + 1) & 0xFF) << 16));
}
constexpr int ChannelPopupState(ui::LPARAM value) { return static_cast<int>(value & 0xFFFF); }
// The cell of a pop-up notice, -1 when none was packed.
constexpr int ChannelPopupView(ui::LPARAM value) { return static_cast<int>((value >> 16) & 0xFF) - 1; }

// Ids the main window sends itself or gets from the key filter.
constexpr int kSnapshotKeyId = 1073;
constexpr int kFullScreenId = 1050;
constexpr int kDeviceTreeTriggerId = 1039;

// A hold button's move value: pan speed in bits 0-7, tilt in 8-15, zoom in 16-23 (each the low
// 8 bits of the value given), 0 above.
constexpr std::uint32_t PackPtzMove(int pan, int tilt, int zoom) {
  return (static_cast<std::uint32_t>(pan) & 0xFF) | ((static_cast<std::uint32_t>(tilt) & 0xFF) << 8) |
         ((static_cast<std::uint32_t>(zoom) & 0xFF) << 16);
}
// One signed 8-bit value sign-extended to 32 bits (focus: -1 gives 0xFFFFFFFF).
constexpr std::uint32_t PtzValue(int value) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(value & 0xFF)));
}
constexpr std::uint32_t kDefaultMoveValue = 40;

// Sends msg synchronously to the application's main window (from any thread: a send to a
// window of another thread waits until it was handled, and fails once the window closes).
// Returns the handler's result; 0 and nothing sent without a main window.
ui::LRESULT NotifyMainWindow(ui::UINT msg, ui::WPARAM id, ui::LPARAM value);
// The same, telling a dropped message (no main window, or it is going away) apart: false.
bool TryNotifyMainWindow(ui::UINT msg, ui::WPARAM id, ui::LPARAM value, ui::LRESULT* result = nullptr);

// A control object carried in lParam, for the receiver to call back.
template <class T>
ui::LPARAM ControlParam(T* control) {
  return reinterpret_cast<ui::LPARAM>(control);
}

}  // namespace mgr
