#include "device/tool/tool_env.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "device/platform/path_root.h"

namespace mqt {

namespace {
std::function<void(int)>& sleeper() {
  static std::function<void(int)> s;
  return s;
}
std::function<int(const char*)>& umounter() {
  static std::function<int(const char*)> u;
  return u;
}

std::function<int(const char*, const char*, const char*)>& mounter() {
  static std::function<int(const char*, const char*, const char*)> m;
  return m;
}

int pidOf(const char* name) {
  if (*name == '\0') return -1;
  for (const char* c = name; *c; ++c)
    if (*c < '0' || *c > '9') return -1;
  return std::atoi(name);
}

// First argument of the command line ("" when unreadable or a kernel thread).
std::string commandOf(const std::string& procDir) {
  int fd = open((procDir + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  char buf[256];
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  buf[n > 0 ? n : 0] = '\0';
  return buf;
}

// The parent of pid from /proc/<pid>/stat ("pid (name) state ppid ..."); 0 when unknown.
int parentOf(const std::string& proc, int pid) {
  int fd = open((proc + "/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buf[512];
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  buf[n > 0 ? n : 0] = '\0';
  const char* end = std::strrchr(buf, ')');
  int ppid = 0;
  char state = 0;
  if (end == nullptr || std::sscanf(end + 1, " %c %d", &state, &ppid) != 2) return 0;
  return ppid;
}

// This process and every process it descends from (the shell that started it, and so on).
std::set<int> selfAndAncestors(const std::string& proc) {
  std::set<int> s{getpid(), getppid()};
  for (int p = getppid(); p > 1 && s.size() < 64;) {
    p = parentOf(proc, p);
    if (p <= 0 || !s.insert(p).second) break;
  }
  return s;
}

template <typename F>
bool eachOtherProcess(F visit) {
  std::string proc = devplat::devicePath("/proc");
  DIR* d = opendir(proc.c_str());
  if (d == nullptr) return false;
  const std::set<int> spared = selfAndAncestors(proc);
  while (dirent* e = readdir(d)) {
    int pid = pidOf(e->d_name);
    if (pid < 20 || spared.count(pid)) continue;
    if (!visit(pid, proc + "/" + e->d_name)) break;
  }
  closedir(d);
  return true;
}

bool under(const std::string& target, const std::string& mount) {
  return target == mount ||
         (target.size() > mount.size() && target.compare(0, mount.size(), mount) == 0 && target[mount.size()] == '/');
}

std::string linkOf(const std::string& path) {
  char buf[4096];
  ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

bool holds(const std::string& procDir, const std::string& mount) {
  for (const char* l : {"/cwd", "/root"})
    if (under(linkOf(procDir + l), mount)) return true;
  DIR* d = opendir((procDir + "/fd").c_str());
  if (d == nullptr) return false;
  bool found = false;
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.' && under(linkOf(procDir + "/fd/" + e->d_name), mount)) {
      found = true;
      break;
    }
  closedir(d);
  return found;
}
}  // namespace

void toolSleepMs(int ms) {
  if (sleeper()) return sleeper()(ms);
  if (ms > 0) usleep(static_cast<useconds_t>(ms) * 1000);
}

void setToolSleep(std::function<void(int)> s) { sleeper() = std::move(s); }

int toolUmount(const char* path) {
  if (umounter()) return umounter()(path);
  return umount2(devplat::devicePath(path).c_str(), 0);
}

void setToolUmount(std::function<int(const char*)> u) { umounter() = std::move(u); }

int toolMount(const char* device, const char* folder, const char* type) {
  if (mounter()) return mounter()(device, folder, type);
  return mount(devplat::devicePath(device).c_str(), devplat::devicePath(folder).c_str(), type, 0, nullptr);
}

void setToolMount(std::function<int(const char*, const char*, const char*)> m) { mounter() = std::move(m); }

int killByPrefix(const char* prefix, int signal) {
  if (prefix == nullptr || *prefix == '\0') return 0;
  int n = 0;
  eachOtherProcess([&](int pid, const std::string& dir) {
    std::string cmd = commandOf(dir);
    if (!cmd.empty() && cmd.compare(0, std::strlen(prefix), prefix) == 0 && kill(pid, signal) == 0) ++n;
    return true;
  });
  return n;
}

int isProcAlive(const char* prefix) {
  if (prefix == nullptr) return 0;
  int found = 0;
  bool ok = eachOtherProcess([&](int, const std::string& dir) {
    std::string cmd = commandOf(dir);
    if (!cmd.empty() && cmd.compare(0, std::strlen(prefix), prefix) == 0) found = 1;
    return found == 0;
  });
  return ok ? found : -1;
}

int killHoldersOf(const char* path) {
  std::string mount = devplat::devicePath(path);
  while (mount.size() > 1 && mount.back() == '/') mount.pop_back();
  int n = 0;
  eachOtherProcess([&](int pid, const std::string& dir) {
    if (holds(dir, mount) && kill(pid, SIGKILL) == 0) ++n;
    return true;
  });
  return n;
}

}  // namespace mqt
