#include "manager/core/server_info_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "topqm/topq_notify_record.h"

namespace mgr {

int FindStreamerType(const std::vector<ServerSeries>& series, int modelCode) {
  if (modelCode < 0 || modelCode > 254) return -1;
  for (std::size_t i = 0; i < series.size(); ++i)
    for (std::uint8_t c : series[i].codes) {
      if (c == 255) break;
      if (c == modelCode) return static_cast<int>(i);
    }
  return -1;
}

int ServerTypeSelection(const std::vector<ServerSeries>& series, int wanted) {
  return wanted >= 0 && wanted < static_cast<int>(series.size()) ? wanted : -1;
}

int ChannelCountForType(int typeIndex) { return typeIndex == kFourChannelServerType ? 4 : 1; }

int ModelNumberForType(int typeIndex) {
  return typeIndex >= 0 && typeIndex <= kMaxModelNumber ? typeIndex : kDefaultServerType;
}

int ParsePort(const std::string& text) {
  if (text.empty() || text.size() > 5) return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  const long v = std::strtol(text.c_str(), nullptr, 10);
  return v >= 1 && v <= 65535 ? static_cast<int>(v) : 0;
}

namespace {

// Blanks, control bytes and slashes never belong to a host name or address; "\" and "/" would
// also leave the date folder in a recording name.
bool UsableAddress(const std::string& a) {
  if (a.empty() || a.size() >= static_cast<std::size_t>(kCamText)) return false;
  for (unsigned char c : a)
    if (c <= 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  return true;
}

}  // namespace

FormRefusal CheckServerForm(const ServerForm& f) {
  constexpr int kAddressEdit = 1005, kPortEdit = 1006, kIdEdit = 1008, kPasswordEdit = 1009;
  if (!UsableAddress(f.address)) return {113, "Write an IP Address, Please!!!", kAddressEdit};
  if (ParsePort(f.port) == 0) return {114, "Write a PORT Number, Please!!!", kPortEdit};
  if (f.id.empty() || f.id.size() > static_cast<std::size_t>(kMaxLoginText))
    return {115, "Write a Login ID, Please!!!", kIdEdit};
  if (f.password.empty() || f.password.size() > static_cast<std::size_t>(kMaxLoginText))
    return {116, "Write a Password, Please!!!", kPasswordEdit};
  return {};
}

void AssembleCamInfo(const ServerForm& f, bool addMode, const std::vector<ServerSeries>& series,
                     const std::string& guestId, CCamInfo& cam) {
  const int port = ParsePort(f.port);
  cam.SetAlias(f.name.empty() ? f.address.c_str() : f.name.c_str());
  cam.SetAddress(f.address.c_str());
  cam.SetPort(port);
  cam.SetChannel(ChannelCountForType(f.serverType));
  cam.m_internalCodec = f.internalCodec ? 1 : 0;
  if (addMode) {
    int code = f.listModelCode;
    const int type = ServerTypeSelection(series, f.serverType);
    if (type >= 0 && FindStreamerType(series, code) != type) {
      const std::uint8_t first = series[static_cast<std::size_t>(type)].codes[0];
      if (first != 255) code = first;
    }
    cam.m_modelCode = code >= 0 && code <= 254 ? code : 0;
  }
  const int code = cam.m_modelCode;
  if ((code >= 0 && code <= 3) || code == 5 || code == 6) {
    cam.m_outputType = f.output + 1;
    cam.SetFps(f.fps);
  }
  cam.SetID(f.restricted ? guestId.c_str() : f.id.c_str());
  cam.SetPassword(f.restricted ? guestId.c_str() : f.password.c_str());
  cam.m_protocol = f.protocol + 1;
  cam.m_enableMic = f.enableMic && !f.restricted ? 1 : 0;
  cam.m_enableSpeaker = f.enableSpeaker ? 1 : 0;
  if (f.serverType == 0) {
    cam.SetAudioPort(1, port);
    cam.SetAudioPort(2, port);
  } else {
    // The audio port fields are hidden: a value they could not hold keeps the record's own.
    if (const int mic = ParsePort(f.micPort)) cam.SetAudioPort(1, mic);
    if (const int speaker = ParsePort(f.speakerPort)) cam.SetAudioPort(2, speaker);
  }
  cam.m_enableAudio = f.audioCapable ? 1 : 0;
  cam.m_modelNumber = ModelNumberForType(f.serverType);
}

int TakeNewCameraSlot(bool firstSlotUsed, int& lastCamera) {
  if (!firstSlotUsed) return 0;
  if (lastCamera + 1 >= kMaxCameras) return -1;
  return ++lastCamera;
}

std::string DeviceAddressText(const topq::TopqNotifyRecord& r) {
  if (r.ipv4 != std::array<std::uint8_t, 4>{}) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", r.ipv4[0], r.ipv4[1], r.ipv4[2], r.ipv4[3]);
    return text;
  }
  char text[48] = "";
  Ipv6ToString(r.ipv6.data(), text);
  const bool linkLocal = r.ipv6[0] == 0xFE && (r.ipv6[1] & 0xC0) == 0x80;
  if (linkLocal && r.ipv6Scope != 0) return std::string(text) + "%" + std::to_string(r.ipv6Scope);
  return text;
}

std::optional<FoundDevice> FoundDeviceList::Add(const topq::TopqNotifyRecord& r) {
  const std::string address = DeviceAddressText(r);
  if (std::find(addresses_.begin(), addresses_.end(), address) != addresses_.end()) return std::nullopt;
  if (Count() >= kMaxFoundDevices) return std::nullopt;
  addresses_.push_back(address);
  return FoundDevice{r.modelName, address, r.serverName, r.audio ? "enabled" : "disabled", r.streamerType};
}

bool AudioCapableText(const std::string& text) {
  static constexpr char kEnabled[] = "enabled";
  if (text.size() != sizeof kEnabled - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kEnabled[i]) return false;
  return true;
}

}  // namespace mgr
