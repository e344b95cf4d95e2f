#include "win/drive_map.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "win/module_path.h"

namespace win {
namespace {

bool isDirectory(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string canonical(const std::string& p) {
  char buf[PATH_MAX];
  if (realpath(p.c_str(), buf) != nullptr) return buf;
  std::string out = p;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// A mount point's canonical path without looking at the mounted filesystem itself (a hung
// network or FUSE mount would block): the parent is resolved, the last part kept unless it is
// a symbolic link (readlink does not reach into a mount).
std::string canonicalMountPoint(const std::string& p) {
  std::string path = p;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash + 1 >= path.size()) return canonical(path);
  char link[PATH_MAX];
  if (readlink(path.c_str(), link, sizeof link) >= 0) return canonical(path);
  const std::string parent = slash == 0 ? "/" : canonical(path.substr(0, slash));
  return (parent == "/" ? "" : parent) + "/" + path.substr(slash + 1);
}

// 'D' for "D:\...", "d:" or "D:/..."; 0 when the text does not start with a letter and colon.
char driveLetterOf(const std::string& path) {
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  return 0;
}

bool pollPri(int fd, int timeoutMs) {
  pollfd p{fd, POLLPRI, 0};
  return fd >= 0 && poll(&p, 1, timeoutMs) > 0 && (p.revents & (POLLPRI | POLLERR)) != 0;
}

std::string slashes(std::string s) {
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

}  // namespace

DriveMap::DriveMap(std::string programFolder, std::string mountInfoPath)
    : folder_(std::move(programFolder)), mountInfoPath_(std::move(mountInfoPath)) {
  mountFd_ = open(mountInfoPath_.c_str(), O_RDONLY | O_CLOEXEC);
  // Consume the pending change state so the first query reads once only.
  pollPri(mountFd_, 0);
  std::string ini = folder_ + "/Drives.ini";
  if (!folder_.empty() && access(ini.c_str(), F_OK) == 0) loadIni(ini);
  reloadMounts();
  lastMask_ = presentMaskLocked();
}

DriveMap::~DriveMap() {
  if (mountFd_ >= 0) close(mountFd_);
}

void DriveMap::loadIni(const std::string& path) {
  fromIni_ = true;
  std::ifstream in(path);
  std::string line;
  std::string section;
  bool firstLine = true;
  while (std::getline(in, line)) {
    if (firstLine && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 byte order mark
    firstLine = false;
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      section = close == std::string::npos ? std::string() : trim(line.substr(1, close - 1));
      for (char& c : section) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || (section != "drives" && section != "folders")) continue;
    std::string key = trim(line.substr(0, eq));
    std::string dir = trim(line.substr(eq + 1));
    if (key.size() > 2 || (key.size() == 2 && key[1] != ':') || key.empty()) continue;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (letter < 'A' || letter > 'Z' || dir.empty() || dir[0] != '/') continue;
    if (drives_.count(letter) != 0) continue;  // first entry wins
    const bool mount = section == "drives";
    drives_[letter] = Drive{mount ? canonicalMountPoint(dir) : canonical(dir), mount};
  }
}

void DriveMap::reloadMounts() {
  std::vector<MountEntry> all;
  if (!readMountInfo(mountInfoPath_, all)) all.clear();
  std::vector<MountEntry> visible = visibleMounts(all);
  visible_.clear();
  for (const MountEntry& m : visible) visible_[m.mountPoint] = m;
  if (!fromIni_) {
    autoLetters_ = assignDriveLetters(visible, autoLetters_);
    drives_.clear();
    for (const auto& [letter, point] : autoLetters_) drives_[letter] = Drive{point, true};
  }
}

void DriveMap::reloadMountsIfChanged() {
  if (pollPri(mountFd_, 0)) reloadMounts();
}

std::uint32_t DriveMap::typeOfLocked(char letter) const {
  auto it = drives_.find(letter);
  if (it == drives_.end()) return DRIVE_NO_ROOT_DIR;
  const Drive& d = it->second;
  if (!d.mustBeMount) return isDirectory(d.dir) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
  auto m = visible_.find(d.dir);
  if (m == visible_.end()) return DRIVE_NO_ROOT_DIR;
  FsClass fs = classifyFs(m->second.fsType);
  if (fs == FsClass::Remote) return DRIVE_REMOTE;
  // Drives.ini may name any filesystem (tests use tmpfs); the automatic map
  // keeps only fixed and remote ones, and "/" whatever it is.
  if (fs == FsClass::Other && !fromIni_ && d.dir != "/") return DRIVE_NO_ROOT_DIR;
  return DRIVE_FIXED;
}

std::uint32_t DriveMap::presentMaskLocked() const {
  std::uint32_t mask = 0;
  for (const auto& [letter, d] : drives_) {
    if (typeOfLocked(letter) != DRIVE_NO_ROOT_DIR) mask |= 1u << (letter - 'A');
  }
  return mask;
}

std::uint32_t DriveMap::logicalDrives() {
  std::lock_guard lock(mutex_);
  reloadMountsIfChanged();
  return presentMaskLocked();
}

std::vector<std::string> DriveMap::logicalDriveStrings() {
  std::uint32_t mask = logicalDrives();
  std::vector<std::string> out;
  for (int i = 0; i < 26; ++i) {
    if (mask & (1u << i)) out.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
  }
  return out;
}

std::uint32_t DriveMap::driveType(const std::string& root) {
  char letter = driveLetterOf(root);
  if (letter == 0) return DRIVE_NO_ROOT_DIR;
  std::lock_guard lock(mutex_);
  reloadMountsIfChanged();
  return typeOfLocked(letter);
}

ErrorCode DriveMap::diskFreeSpace(const std::string& path, DiskSpace& out) {
  std::string native;
  if (ErrorCode e = toNative(path, native); e != ERROR_SUCCESS) return e;
  struct statvfs vfs {};
  if (statvfs(native.c_str(), &vfs) != 0) return errorFromErrno(errno);
  out.freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  out.total = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  out.totalFree = static_cast<std::uint64_t>(vfs.f_bfree) * vfs.f_frsize;
  return ERROR_SUCCESS;
}

ErrorCode DriveMap::toNative(const std::string& windowsPath, std::string& out) {
  char letter = driveLetterOf(windowsPath);
  if (letter == 0) {
    if (windowsPath.empty()) return ERROR_PATH_NOT_FOUND;
    out = slashes(windowsPath);
    return ERROR_SUCCESS;
  }
  std::string dir;
  {
    std::lock_guard lock(mutex_);
    reloadMountsIfChanged();
    auto it = drives_.find(letter);
    if (it == drives_.end()) return ERROR_PATH_NOT_FOUND;
    if (typeOfLocked(letter) == DRIVE_NO_ROOT_DIR) return ERROR_NOT_READY;
    dir = it->second.dir;
  }
  std::string rest = slashes(windowsPath.substr(2));
  size_t start = rest.find_first_not_of('/');
  rest = start == std::string::npos ? std::string() : rest.substr(start);
  if (rest.empty()) {
    out = dir;
  } else {
    out = dir == "/" ? "/" + rest : dir + "/" + rest;
  }
  return ERROR_SUCCESS;
}

bool DriveMap::toWindows(const std::string& nativePath, std::string& out) {
  if (nativePath.empty() || nativePath[0] != '/') return false;
  std::lock_guard lock(mutex_);
  reloadMountsIfChanged();
  char best = 0;
  size_t bestLen = 0;
  for (const auto& [letter, d] : drives_) {
    if (typeOfLocked(letter) == DRIVE_NO_ROOT_DIR) continue;
    bool match = d.dir == "/" || nativePath == d.dir ||
                 (nativePath.compare(0, d.dir.size(), d.dir) == 0 && nativePath[d.dir.size()] == '/');
    if (match && (best == 0 || d.dir.size() > bestLen)) {
      best = letter;
      bestLen = d.dir.size();
    }
  }
  if (best == 0) return false;
  std::string rest = bestLen == 1 ? nativePath.substr(1) : nativePath.substr(std::min(bestLen + 1, nativePath.size()));
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  out = std::string(1, best) + ":\\" + rest;
  return true;
}

std::string DriveMap::directoryOf(char letter) {
  std::lock_guard lock(mutex_);
  reloadMountsIfChanged();
  auto it = drives_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return it == drives_.end() ? std::string() : it->second.dir;
}

bool DriveMap::mountOf(const std::string& root, MountEntry& out) {
  const char letter = driveLetterOf(root);
  if (letter == 0) return false;
  std::lock_guard lock(mutex_);
  reloadMountsIfChanged();
  auto it = drives_.find(letter);
  if (it == drives_.end() || !it->second.mustBeMount || typeOfLocked(letter) == DRIVE_NO_ROOT_DIR) return false;
  auto m = visible_.find(it->second.dir);
  if (m == visible_.end()) return false;
  out = m->second;
  return true;
}

DriveChange DriveMap::refresh() {
  std::lock_guard lock(mutex_);
  pollPri(mountFd_, 0);
  reloadMounts();
  std::uint32_t now = presentMaskLocked();
  DriveChange change{now & ~lastMask_, lastMask_ & ~now};
  lastMask_ = now;
  return change;
}

std::shared_ptr<DriveMap> drives() {
  struct Current {
    std::mutex mutex;
    std::shared_ptr<DriveMap> map;
  };
  // Never destroyed: destructors of other static objects may still use files.
  static Current* current = new Current;
  std::string folder = programFolder();
  std::lock_guard lock(current->mutex);
  if (!current->map || current->map->programFolder() != folder) current->map = std::make_shared<DriveMap>(folder);
  return current->map;
}

MountWatcher::MountWatcher() {
  fd_ = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  pollPri(fd_, 0);
}

MountWatcher::~MountWatcher() {
  if (fd_ >= 0) close(fd_);
}

bool MountWatcher::changed() { return pollPri(fd_, 0); }

bool MountWatcher::waitChanged(int timeoutMs) { return pollPri(fd_, timeoutMs); }

}  // namespace win
