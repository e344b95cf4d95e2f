#include "device/tool/settings_keeper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/lib/cutil_conf.h"
#include "device/platform/path_root.h"

namespace mqt {

const char* const kKeptFiles[5] = {"/etc/network/network.conf", "/etc/network/wireless.conf", "/etc/system.conf",
                                   "/etc/serverinfo.conf", "/etc/cam_model.conf"};

namespace {
std::string tmpCopyOf(const char* path) { return std::string("/tmp/") + (std::strrchr(path, '/') + 1); }

int intValue(const char* file, const char* key, int fallback) {
  char v[64] = "";
  if (CUTIL_GetConfValue(file, key, v, sizeof v) != 0 || v[0] == '\0') return fallback;
  return std::atoi(v);
}

bool copyData(const std::string& from, const std::string& to, mode_t mode) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode & 07777);
  bool ok = out >= 0;
  char buf[4096];
  while (ok) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) break;
    ok = n > 0 && write(out, buf, static_cast<size_t>(n)) == n;
  }
  close(in);
  if (out >= 0) {
    // Both always run: the file is closed even when its sync failed.
    const bool synced = fsync(out) == 0;
    const bool closed = close(out) == 0;
    ok = ok && synced && closed;
  }
  return ok;
}

void setInt(const char* file, const char* key, int value) {
  char v[16];
  std::snprintf(v, sizeof v, "%d", value);
  CUTIL_SetConfValue(file, key, v);
}
}  // namespace

int copyKeepingAttributes(const char* fromDevice, const char* toDevice) {
  std::string from = devplat::devicePath(fromDevice), to = devplat::devicePath(toDevice);
  std::string temp = to + ".mqtnew";
  struct stat st {};
  if (lstat(from.c_str(), &st) != 0) return -1;
  unlink(temp.c_str());
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t n = readlink(from.c_str(), target, sizeof target - 1);
    if (n <= 0) return -1;
    target[n] = '\0';
    if (symlink(target, temp.c_str()) != 0) return -1;
  } else {
    if (!copyData(from, temp, st.st_mode)) {
      unlink(temp.c_str());
      return -1;
    }
    chmod(temp.c_str(), st.st_mode & 07777);
    timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, temp.c_str(), times, 0);
  }
  if (rename(temp.c_str(), to.c_str()) != 0) {
    unlink(temp.c_str());
    return -1;
  }
  return 0;
}

SavedSettings saveSettings(bool webFromWebs) {
  SavedSettings s;
  for (int i = 0; i < 5; ++i) s.saved[i] = copyKeepingAttributes(kKeptFiles[i], tmpCopyOf(kKeptFiles[i]).c_str()) == 0;
  s.serverPort = intValue("/etc/tcp_server.conf", "server_port", 1852);
  s.webFromWebs = webFromWebs;
  s.webPort =
      webFromWebs ? intValue("/etc/web.conf", "port", 80) : intValue("/etc/lighttpd/lighttpd.conf", "server.port", 80);
  static const char* const keys[3] = {"stream_1_port", "stream_2_port", "stream_3_port"};
  for (int i = 0; i < 3; ++i) s.stream[i] = intValue("/etc/stream.conf", keys[i], 1852 + i);
  s.videoType = intValue("/etc/videodecoder.conf", "video_type", 0);
  return s;
}

void restoreSettings(const SavedSettings& s) {
  for (int i = 0; i < 5; ++i) {
    if (!s.saved[i]) continue;
    std::string dir = devplat::devicePath(kKeptFiles[i]);
    dir.resize(dir.rfind('/'));
    mkdir(dir.c_str(), 0755);
    if (copyKeepingAttributes(tmpCopyOf(kKeptFiles[i]).c_str(), kKeptFiles[i]) != 0)
      std::printf("[ERROR] CFlash_QLVWrite : restore %s\n", kKeptFiles[i]);
  }
  setInt("/etc/tcp_server.conf", "server_port", s.serverPort);
  setInt("/etc/stream.conf", "stream_1_port", s.stream[0]);
  setInt("/etc/stream.conf", "stream_2_port", s.stream[1]);
  setInt("/etc/stream.conf", "stream_3_port", s.stream[2]);
  setInt("/etc/videodecoder.conf", "video_type", s.videoType);
  if (s.webFromWebs) setInt("/etc/web.conf", "port", s.webPort);
  else setInt("/etc/lighttpd/lighttpd.conf", "server.port", s.webPort);
}

}  // namespace mqt
