#pragma once
// The add/modify server dialog's decisions: server types by model code, the checks of OK, the
// camera record it fills, and the list of devices that answered a search.
#include <optional>
#include <string>
#include <vector>

#include "manager/core/cam_info.h"
#include "manager/core/manager_ini.h"

namespace topq {
struct TopqNotifyRecord;
}

namespace mgr {

constexpr int kDefaultServerType = 7;  // the add form's first type; the model number of no type
constexpr int kFourChannelServerType = 8;
constexpr int kMaxFoundDevices = 50;
constexpr int kDefaultVideoPort = 1852;
constexpr int kMaxLoginText = 15;  // id and password: what the login block carries

// The first series whose codes hold the model code; -1 when none does (or there are none).
int FindStreamerType(const std::vector<ServerSeries>& series, int modelCode);
// The combo selection for a wanted type index: the index when the table has it, else -1 (the
// built-in table has two series; type 7 or 8 must not index past it).
int ServerTypeSelection(const std::vector<ServerSeries>& series, int wanted);
int ChannelCountForType(int typeIndex);  // 4 for type 8, else 1
int ModelNumberForType(int typeIndex);   // the index for 0..14, else 7

// What the dialog's fields hold when OK is pressed.
struct ServerForm {
  std::string name, address, port = "1852", id, password;
  int fps = 30;
  int serverType = -1;     // combo selection, -1 none
  int listModelCode = -1;  // model code of the chosen list entry (add mode), -1 none
  int protocol = 0;        // 0 TCP, 1 UDP
  int output = 0;          // 0 MJPEG, 1 RGB24
  bool internalCodec = true;
  bool enableMic = false, enableSpeaker = false;
  bool audioCapable = true;
  bool restricted = false;  // the guest login
  std::string micPort = "1853", speakerPort = "1854";
};

// A refusal: the text number, its English default and the field that gets the focus. text 0:
// the form is accepted.
struct FormRefusal {
  int text = 0;
  const char* defaultText = "";
  int focusId = 0;
  explicit operator bool() const { return text != 0; }
};

// OK's checks in order: the address (empty, blanks, control bytes, slashes), the port (1..65535),
// the id and the password (empty, over 15 characters).
FormRefusal CheckServerForm(const ServerForm& form);
// The text of 1..65535, or 0 for anything else.
int ParsePort(const std::string& text);

// Fills the camera as OK does. guestId is the restricted login's id.
void AssembleCamInfo(const ServerForm& form, bool addMode, const std::vector<ServerSeries>& series,
                     const std::string& guestId, CCamInfo& cam);

// The slot a new camera goes to: slot 0 while it is free, else one past the last index (which
// grows); -1 (nothing changed) when all 50 are taken.
int TakeNewCameraSlot(bool firstSlotUsed, int& lastCamera);

// One row of the found-device list.
struct FoundDevice {
  std::string model, address, name, audio;  // audio "enabled" or "disabled"
  int modelCode = 0;
};

// The address text of an answer: dotted IPv4, else the IPv6 text (a link-local sender with its
// scope number, "fe80::1%3", the form the stream client resolves).
std::string DeviceAddressText(const topq::TopqNotifyRecord& r);

// The devices listed so far: one row per address, at most 50.
class FoundDeviceList {
 public:
  // The new row, or nothing when the address is listed already or the list is full.
  std::optional<FoundDevice> Add(const topq::TopqNotifyRecord& r);
  void Clear() { addresses_.clear(); }
  int Count() const { return static_cast<int>(addresses_.size()); }

 private:
  std::vector<std::string> addresses_;
};

// Column 3 of a row says the device has audio ("Enabled", case ignored).
bool AudioCapableText(const std::string& text);

}  // namespace mgr
