#include "win/drive_names.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include <cctype>
#include <cstdlib>

#include "win/drive_map.h"

namespace win {
namespace {

// by-label names escape unsafe bytes as \xNN.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
      out += static_cast<char>(std::strtol(s.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string RealPath(const std::string& p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

}  // namespace

std::string VolumeLabelOf(const std::string& device, const std::string& labelDir) {
  if (device.rfind("/dev/", 0) != 0 && labelDir == "/dev/disk/by-label") return {};  // only devices name volumes
  if (device.empty() || device[0] != '/') return {};
  const std::string target = RealPath(device);
  if (target.empty()) return {};
  DIR* d = opendir(labelDir.c_str());
  if (!d) return {};
  std::string label;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (RealPath(labelDir + "/" + name) == target) {
      label = Unescape(name);
      break;
    }
  }
  closedir(d);
  return label;
}

std::string NetworkShareName(const std::string& source) {
  std::string server, share;
  if (source.rfind("//", 0) == 0 || source.rfind("\\\\", 0) == 0) {
    std::string rest = source.substr(2);
    for (char& c : rest)
      if (c == '\\') c = '/';
    const auto slash = rest.find('/');
    server = rest.substr(0, slash);
    if (slash != std::string::npos) share = rest.substr(slash + 1);
  } else if (const auto colon = source.find(':'); colon != std::string::npos) {
    server = source.substr(0, colon);
    if (const auto at = server.find('@'); at != std::string::npos) server = server.substr(at + 1);
    share = source.substr(colon + 1);
  }
  while (!share.empty() && share.back() == '/') share.pop_back();
  if (const auto last = share.find_last_of('/'); last != std::string::npos) share = share.substr(last + 1);
  if (server.empty() || share.empty()) return {};
  return share + " (\\\\" + server + ")";
}

bool DriveDisplayName(const std::string& root, std::string& out) {
  if (root.size() < 2 || !std::isalpha(static_cast<unsigned char>(root[0])) || root[1] != ':') return false;
  const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(root[0]))));
  std::shared_ptr<DriveMap> map = drives();
  const std::uint32_t type = map->driveType(root);
  if (type != DRIVE_FIXED && type != DRIVE_REMOTE) return false;
  std::string name;
  MountEntry m;
  const bool mounted = map->mountOf(root, m);
  if (type == DRIVE_REMOTE) {
    name = mounted ? NetworkShareName(m.source) : std::string();
    if (name.empty()) name = "Network Drive";
  } else {
    name = mounted ? VolumeLabelOf(m.source) : std::string();
    if (name.empty()) name = "Local Disk";
  }
  out = name + " (" + letter + ":)";
  return true;
}

}  // namespace win
