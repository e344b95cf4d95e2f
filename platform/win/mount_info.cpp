#include "win/mount_info.h"

#include <fcntl.h>
#include <unistd.h>

#include <set>
#include <sstream>

namespace win {
namespace {

// mountinfo escapes space, tab, newline and backslash as \ooo.
std::string unescape(std::string_view s) {
  std::string out(s.size(), '\0');
  size_t o = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    auto oct = [](char c) { return c >= '0' && c <= '7'; };
    if (s[i] == '\\' && i + 3 < s.size() && oct(s[i + 1]) && oct(s[i + 2]) && oct(s[i + 3])) {
      out[o++] = static_cast<char>(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
      i += 3;
      continue;
    }
    out[o++] = s[i];
  }
  out.resize(o);
  return out;
}

std::vector<std::string_view> splitSpaces(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool toInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text) {
  std::vector<MountEntry> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::string_view> f = splitSpaces(text.substr(pos, end - pos));
    pos = end + 1;
    // id parent maj:min root mountpoint options [optional...] - fstype source superoptions
    size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    if (f.size() < 7 || dash + 2 >= f.size()) continue;
    MountEntry m;
    if (!toInt(f[0], m.id) || !toInt(f[1], m.parentId)) continue;
    m.device = std::string(f[2]);
    m.root = unescape(f[3]);
    m.mountPoint = unescape(f[4]);
    m.fsType = std::string(f[dash + 1]);
    m.source = unescape(f[dash + 2]);
    if (m.mountPoint.empty() || m.mountPoint[0] != '/') continue;
    out.push_back(std::move(m));
  }
  return out;
}

bool readMountInfo(const std::string& path, std::vector<MountEntry>& out) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  char buf[8192];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fd);
  if (n < 0) return false;
  out = parseMountInfo(text);
  return true;
}

FsClass classifyFs(const std::string& t) {
  static const std::set<std::string> fixed = {"ext2",  "ext3",  "ext4", "xfs",     "btrfs", "vfat",
                                              "exfat", "ntfs3", "ntfs", "fuseblk", "f2fs"};
  static const std::set<std::string> remote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs"};
  if (fixed.count(t) != 0) return FsClass::Fixed;
  if (remote.count(t) != 0) return FsClass::Remote;
  return FsClass::Other;
}

std::vector<MountEntry> visibleMounts(const std::vector<MountEntry>& all) {
  std::vector<MountEntry> out;
  std::map<std::string, size_t> index;
  for (const MountEntry& m : all) {
    auto it = index.find(m.mountPoint);
    if (it == index.end()) {
      index[m.mountPoint] = out.size();
      out.push_back(m);
    } else {
      out[it->second] = m;
    }
  }
  return out;
}

std::map<char, std::string> assignDriveLetters(const std::vector<MountEntry>& visible,
                                               const std::map<char, std::string>& previous) {
  std::map<char, std::string> letters = previous;
  std::set<std::string> mapped;
  for (const auto& [letter, point] : previous) mapped.insert(point);
  letters.insert_or_assign('C', std::string(1, '/'));
  mapped.insert("/");
  std::set<std::string> devices;
  for (const MountEntry& m : visible) {
    if (m.mountPoint == "/") devices.insert(m.device);
  }
  char next = 'D';
  for (const auto& [letter, point] : letters) {
    if (letter >= next) next = static_cast<char>(letter + 1);
  }
  for (const MountEntry& m : visible) {
    if (m.mountPoint == "/" || classifyFs(m.fsType) == FsClass::Other) continue;
    if (m.root != "/" || devices.count(m.device) != 0) continue;
    devices.insert(m.device);
    if (mapped.count(m.mountPoint) != 0) continue;
    if (next > 'Z') break;
    letters[next] = m.mountPoint;
    mapped.insert(m.mountPoint);
    ++next;
  }
  return letters;
}

}  // namespace win
