#include "manager/core/cam_info.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "manager/core/folder_path.h"
#include "viewerctrl/viewer_defaults.h"

namespace mgr {
namespace {

// The restricted login is the viewer control's default account ("DefaultID", "plumb" unless a
// site set another), read once.
const std::string& RestrictedLoginId() {
  static const std::string id = zpt::loadViewerAccountDefaults().id;
  return id;
}

std::tm LocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string FormatTime(const char* format, std::time_t t) {
  std::tm tm = LocalTm(t);
  char buf[64];
  std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return {};
  return std::string(buf, static_cast<std::size_t>(n) < sizeof buf ? n : sizeof buf - 1);
}

}  // namespace

CCamInfo::CCamInfo() {
  std::strcpy(m_alias, "default");
  std::strcpy(m_address, "default");
  std::strcpy(m_id, "default");
  std::strcpy(m_password, "default");
  for (int c = 0; c < kCamChannels; ++c) {
    m_saveFps[c] = 30;
    m_viewIndex[c] = -1;
  }
}

int CCamInfo::CopyText(char (&field)[kCamText], const char* text) {
  if (text == nullptr) text = "";
  std::size_t n = strnlen(text, kCamText - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
  return static_cast<int>(n) + 1;
}

bool CCamInfo::IsRestrictedLogin() const { return RestrictedLoginId() == m_id; }

std::string AddressForName(const char* address) {
  std::string s = address ? address : "";
  for (char& ch : s) {
    unsigned char u = static_cast<unsigned char>(ch);
    if (ch == ':') ch = ';';
    // Path separators and the characters Windows refuses in names; "-" separates the parts of
    // a recording name, so it cannot stand inside the address part either.
    else if (u < 0x20 || std::strchr("\\/<>\"|?*-", ch) != nullptr) ch = '_';
  }
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '.' && s[i + 1] == '.') s[i] = s[i + 1] = '_';
  }
  if (s.empty()) s.push_back('_');
  return s;
}

const char* CCamInfo::GetAddressForName() {
  std::string s = AddressForName(m_address);
  CopyText(m_nameAddress, s.c_str());
  return m_nameAddress;
}

int CCamInfo::ChannelOfView(int view) const {
  if (view < 0 || view >= 32) return -1;
  const bool visible = view < 16;
  const int index = visible ? view : view - 16;
  for (int c = 0; c < kCamChannels; ++c) {
    if (m_viewIndex[c] == index && (m_displayFlag[c] != 0) == visible) return c;
  }
  return -1;
}

std::time_t CCamInfo::TakeStartOf(int channel) const {
  if (channel < 0 || channel >= kCamChannels) return 0;
  if (m_reserved[channel] != 0 && m_dayMasks[channel][1] != 0) return m_takeStart[channel];
  return m_timeStart[channel][0];
}

void CCamInfo::MakeFolders(const std::string& dir) {
  if (MakeFolderPath(dir.c_str())) {
    folderFailure_.clear();
    return;
  }
  folderFailure_ = dir;
  std::fprintf(stderr, "QMXManager4: the folder %s cannot be made\n", dir.c_str());
}

std::string CCamInfo::MakeSavePath(const char* drive, const char* folder, int channel, int kind) {
  return MakeSavePath(drive, folder, channel, kind, std::time(nullptr));
}

std::string CCamInfo::MakeSavePath(const char* drive, const char* folder, int channel, int kind, std::time_t now) {
  const char* name = (folder != nullptr && *folder != '\0') ? folder : "save";
  if (kind == kSnapshotPath) {
    const char* root = (drive != nullptr && *drive != '\0') ? drive : "C:\\";
    std::tm tm = LocalTm(now);
    std::string dir = Printf("%s%s\\%d_BMP\\%.2d\\%.2d\\", root, name, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    MakeFolders(dir);
    dir.append(Printf("%s-%d-%d-", GetAddressForName(), m_port, channel));
    dir.append(FormatTime("%Y%m%d_%H%M%S.bmp", now));
    return dir;
  }
  if (channel < 0 || channel >= kCamChannels) return {};
  auto setDrive = [&] {
    if (drive != nullptr && *drive != '\0') {
      std::snprintf(m_saveDrive[channel], sizeof m_saveDrive[channel], "%s", drive);
    }
  };
  if (kind == kCurrentRecordingPath) {
    setDrive();
    return m_currentFile[channel];
  }
  if (kind != kNewRecordingPath && kind != kQuickTakePath) return {};
  setDrive();
  std::time_t start = now;
  if (kind == kNewRecordingPath) {
    if (m_reserved[channel] != 0 && m_dayMasks[channel][1] != 0) {
      m_takeStart[channel] = start;
    } else {
      m_timeStart[channel][0] = static_cast<std::int32_t>(start);
    }
  }
  std::tm tm = LocalTm(start);
  std::string dir =
      Printf("%s%s\\%d\\%.2d\\%.2d\\", m_saveDrive[channel], name, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  MakeFolders(dir);
  std::string base = dir;
  base.append(Printf("%s-%d-%d-", GetAddressForName(), m_port, channel + 1));
  base.append(FormatTime("%Y%m%d_%H%M%S", start));
  // A quick take keeps its base too: ending or discarding it needs the name it runs under.
  CopyText(m_currentFile[channel], base.c_str());
  return base;
}

}  // namespace mgr
