#include "manager/core/camera_panel_texts.h"

#include <cctype>
#include <cstdio>

#include "manager/core/cam_info.h"
#include "manager/core/language_table.h"

namespace mgr {
namespace {

constexpr FrameSize kChoices[kResolutionChoices] = {{320, 240}, {352, 240},  {640, 480},  {704, 480},
                                                    {720, 480}, {1280, 720}, {1920, 1080}};

const char* const kModelNames[kDeviceModelNames] = {
    "QMX Video Server", "QMX Speed Dome P", "QMX PTZ Camera A",   "QMX Speed Dome D", "QMX PTZ Camera B",
    "QMX PTZ Camera C", "QMX PTZ Camera E", "QMX Box Camera",     "QMX Dome Camera",  "QMX HD Box Camera",
    "QMX HD Dome",      "QMX HD Bullet",    "QMX Full HD Camera", "QMX Full HD Dome", "QMX Network Camera"};

bool DecimalOctet(const std::string& s, std::size_t& i) {
  const std::size_t start = i;
  int v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < 3) v = v * 10 + (s[i++] - '0');
  return i > start && v <= 255 && !(i - start > 1 && s[start] == '0');
}

bool Ipv4Literal(const std::string& s) {
  std::size_t i = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && (i >= s.size() || s[i++] != '.')) return false;
    if (!DecimalOctet(s, i)) return false;
  }
  return i == s.size();
}

bool Ipv6Literal(const std::string& s) {
  if (s.size() < 2 || s.size() > 45) return false;
  int groups = 0;
  bool gap = false;
  std::size_t i = 0;
  if (s.compare(0, 2, "::") == 0) {
    gap = true;
    i = 2;
  } else if (s[0] == ':') {
    return false;
  }
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j < s.size() && s[j] == '.') {  // an IPv4 tail takes two groups
      if (!Ipv4Literal(s.substr(i))) return false;
      groups += 2;
      i = s.size();
      break;
    }
    if (j == i || j - i > 4) return false;
    ++groups;
    i = j;
    if (i == s.size()) break;
    if (s[i] != ':') return false;
    ++i;
    if (i < s.size() && s[i] == ':') {
      if (gap) return false;
      gap = true;
      ++i;
    } else if (i == s.size()) {
      return false;  // a single trailing colon
    }
  }
  return gap ? groups < 8 : groups == 8;
}

bool HostName(const std::string& s) {
  if (s.empty() || s.size() > 253) return false;
  std::size_t label = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '.') {
      if (label == 0 || label > 63 || s[i - 1] == '-') return false;
      label = 0;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (!std::isalnum(c) && c != '-') return false;
    if (label == 0 && c == '-') return false;
    ++label;
  }
  return true;
}

}  // namespace

std::string BitrateText(int value) {
  char text[32];
  if (value == 0) return "VBR";
  if (value >= 1000) std::snprintf(text, sizeof text, "%.1fM", value / 1000.0);
  else std::snprintf(text, sizeof text, "%dK", value);
  return text;
}

std::string ResolutionText(int w, int h) {
  if (w == 320 && h == 240) return "QVGA";
  if (w == 352 && (h == 240 || h == 288)) return "CIF";
  if (w == 640 && h == 480) return "VGA";
  if (w == 704 && (h == 480 || h == 576)) return "4CIF";
  if (w == 720 && (h == 480 || h == 576)) return "D1";
  if (w == 1280 && h == 720) return "720P";
  if (w == 1920 && h == 1080) return "1080P";
  return {};
}

FrameSize ResolutionOfChoice(int choice) {
  return choice >= 0 && choice < kResolutionChoices ? kChoices[choice] : FrameSize{0, 0};
}

bool ResolutionSupported(int model, int choice) {
  if (choice < 0 || choice >= kResolutionChoices) return false;
  if (model == 12 || model == 13) return true;
  if (model == 9 || model == 10 || model == 11 || model == 14) return choice <= 5;
  return choice <= 4;
}

const char* DeviceModelName(int model) {
  return model >= 0 && model < kDeviceModelNames ? kModelNames[model] : kModelNames[kDeviceModelNames - 1];
}

std::string ServerInfoText(const CCamInfo& cam) {
  char text[1400];
  std::snprintf(text, sizeof text, "%s : %s\n%s : %s\n%s : %d\n%s : %d\n%s : %s\n%s : %s", GetLangText(84, "Type"),
                DeviceModelName(cam.m_modelNumber), GetLangText(67, "IP"), cam.GetAddress(), GetLangText(68, "Port"),
                cam.GetPort(), GetLangText(69, "Channel"), cam.GetChannel(), GetLangText(70, "Account"), cam.GetID(),
                GetLangText(79, "Audio"), cam.m_enableAudio ? "enabled" : "disabled");
  return text;
}

std::string TalkChannelInfoText(const std::array<std::unique_ptr<CCamInfo>, kMaxCameras>& cameras, int view) {
  for (const auto& cam : cameras) {
    if (!cam || cam->m_viewIndex[0] != view) continue;
    char text[600];
    std::snprintf(text, sizeof text, " Name : %s\r\n IP : %s\r\n Port : %d\r\n Mic. : %s", cam->GetAlias(),
                  cam->GetAddress(), cam->GetPort(), cam->m_enableMic ? "Enable" : "Disable");
    return text;
  }
  return "Not Connected ...";
}

std::string WebLinkUrl(const std::string& address) {
  if (Ipv4Literal(address) || HostName(address)) return "http://" + address + "/";
  if (Ipv6Literal(address)) return "http://[" + address + "]/";
  return {};
}

}  // namespace mgr
