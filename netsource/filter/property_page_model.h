#pragma once
// What the property page decides, without a window: the values read from the filter, the
// values in the controls, which "set" button is enabled, what each button calls.
#include <cstdint>
#include <string>
#include <vector>

#include "com/ptr.h"
#include "netsource/filter/zpt_source_interfaces.h"

namespace zpt {

// Control ids of dialog 107.
namespace page_id {
inline constexpr int kUser = 1005, kPassword = 1007, kGuest = 1016, kSetAccount = 1054;
inline constexpr int kHost = 1000, kPort = 1002, kAlias = 1098, kSetAddress = 1055;
inline constexpr int kChannel = 1015, kSetChannel = 1058, kZoomSpeed = 1023, kPanSpeed = 1025;
inline constexpr int kTele = 1031, kWide = 1032, kUp = 1034, kLeft = 1035, kRight = 1036, kDown = 1037;
inline constexpr int kBitrate = 1040, kSetBitrate = 1059, kResolution = 1043, kSetResolution = 1060;
inline constexpr int kCoder = 1045, kSetCoder = 1061, kFrameType = 1048, kSetFrameType = 1062;
inline constexpr int kGop = 1052, kSetGop = 1063, kInternal = 1095, kSetInternal = 1064;
inline constexpr int kAudioChannels = 1088, kRate = 1089, kBits = 1090, kAudioCoder = 1093, kSetAudio = 1069;
inline constexpr int kGetFormat = 1097;
}  // namespace page_id

struct PageValues {
  std::string user, password, host, alias, port;
  int channel = 0;  // combo item: channel - 1
  std::string bitrate, gop;
  int resolution = -1, coder = -1, frameType = -1;
  bool internal = false, guest = false;
  int audioChannels = -1, rate = -1, bits = -1, audioCoder = -1;
};

class PropertyPageModel {
 public:
  static const std::vector<std::string>& resolutions();
  static const std::vector<std::string>& coders();
  static const std::vector<std::string>& frameTypes();
  static const std::vector<std::string>& audioCoders();
  static const std::vector<std::string>& rates();

  // E_NOINTERFACE when the object lacks either interface.
  HRESULT connect(com::IUnknown* object);
  void disconnect();
  bool connected() const { return bool(config_); }

  const PageValues& read() const { return read_; }
  PageValues& current() { return current_; }
  // The enable state of a "set" button (by its id).
  bool setEnabled(int button) const;
  // A "set" button or "Get Audio/Video Format" pressed; the window for Connect.
  HRESULT press(int button, WindowHandle window);
  // The guest check box changed.
  void guestChanged(bool checked);
  // A camera button pressed (true) or released; calls CameraControl.
  HRESULT cameraButton(int button, bool pressed, int zoomSpeed, int panSpeed);
  // A camera still moving (a button held as the page closes) is stopped; S_FALSE if none was.
  HRESULT stopCamera();
  const std::string& guestLogin() const { return guest_; }
  std::int8_t pan() const { return pan_; }
  std::int8_t tilt() const { return tilt_; }
  std::int8_t zoom() const { return zoom_; }

 private:
  com::ComPtr<IZPTSourceConfig> config_;
  com::ComPtr<IZPTAudioConfig> audio_;
  PageValues read_, current_;
  std::string guest_ = "plumb";
  std::int8_t pan_ = 0, tilt_ = 0, zoom_ = 0;
};

}  // namespace zpt
