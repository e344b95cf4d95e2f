#include "device/lib/cutil_proc.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <net/if.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"

namespace {

// The first argument of a process's command line (at most 255 bytes); false when unreadable.
bool commandLine(int pid, char* buf, size_t size, std::string* path) {
  char p[64];
  std::snprintf(p, sizeof p, "/proc/%d/cmdline", pid);
  *path = p;
  int fd = open(devplat::devicePath(p).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = read(fd, buf, size - 1);
  close(fd);
  buf[n > 0 ? n : 0] = '\0';
  return true;
}

int pidOf(const char* name) {
  if (name == nullptr || *name == '\0') return -1;
  for (const char* c = name; *c; ++c)
    if (*c < '0' || *c > '9') return -1;
  return std::atoi(name);
}

// Calls visit(pid, command line) for each process at or above minPid; false when "/proc" fails.
template <typename F>
bool eachProcess(int minPid, F visit) {
  DIR* d = opendir(devplat::devicePath("/proc").c_str());
  if (d == nullptr) return false;
  while (dirent* e = readdir(d)) {
    int pid = pidOf(e->d_name);
    if (pid < minPid) continue;
    char buf[256];
    std::string path;
    if (!commandLine(pid, buf, sizeof buf, &path)) {
      visit(pid, nullptr, path);
      continue;
    }
    if (!visit(pid, buf, path)) break;
  }
  closedir(d);
  return true;
}

bool begins(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

std::vector<std::string> readList(const char* path, bool* ok) {
  std::vector<std::string> names;
  FILE* f = std::fopen(devplat::devicePath(path).c_str(), "re");
  *ok = f != nullptr;
  if (f == nullptr) return names;
  char line[256];
  while (names.size() < 16 && std::fgets(line, sizeof line, f) != nullptr) {
    line[std::strcspn(line, "\r\n")] = '\0';
    if (std::strlen(line) >= 32 || line[0] == '\0') continue;
    names.emplace_back(line);
  }
  std::fclose(f);
  return names;
}

void rebootFromTermList() {
  CUTIL_KillProcAll("/etc/termList", SIGTERM);
  sleep(1);
  devplat::CommandRunner& run = devplat::commandRunner();
  run.run("umount /mnt/sd/");
  usleep(100);
  run.run("umount /mnt/usb/");
  usleep(100);
  run.run("ifconfig rausb0 down");
  run.run("rmmod rt73");
  run.run("/sbin/reboot");
  run.awaitReboot();
}

}  // namespace

int CUTIL_IsProc(const char* prefix, int verbose) {
  if (prefix == nullptr) return 0;
  int found = 0;
  bool ok = eachProcess(21, [&](int pid, const char* cmd, const std::string& path) {
    if (verbose) std::printf("CUTIL_IsProc 4 : %d : %s\n", pid, path.c_str());
    if (cmd == nullptr) {
      std::printf("CUTIL_IsProc error while open %s\n", path.c_str());
      return true;
    }
    if (verbose)
      std::printf("_name         : [%s]\nbuf           : [%s]\nstrlen(_name) : %d\nstrlen(buf)   : %d\n", prefix, cmd,
                  static_cast<int>(std::strlen(prefix)), static_cast<int>(std::strlen(cmd)));
    if (*cmd != '\0' && begins(cmd, prefix)) {
      found = 1;
      return false;
    }
    return true;
  });
  if (!ok) {
    if (verbose) std::printf("CUTIL_IsProc error while open /proc");
    return -1;
  }
  return found;
}

int CUTIL_KillProc(const char* prefix, int signal) {
  if (prefix == nullptr || *prefix == '\0') return 0;
  eachProcess(20, [&](int pid, const char* cmd, const std::string&) {
    if (cmd != nullptr && *cmd != '\0' && begins(cmd, prefix)) kill(pid, signal);
    return true;
  });
  return 0;
}

int CUTIL_KillProcAll(const char* list_path, int signal) {
  bool ok = false;
  std::vector<std::string> names = readList(list_path ? list_path : "", &ok);
  if (!ok) {
    syslog(LOG_ERR, "[CUTIL_KillProcAll] - list open err[%s]\n", list_path ? list_path : "");
    return -1;
  }
  syslog(LOG_INFO, "[CUTIL_KillProcAll]\n");
  bool procOk = eachProcess(20, [&](int pid, const char* cmd, const std::string&) {
    if (cmd == nullptr || *cmd == '\0') return true;
    for (const std::string& n : names) {
      if (!begins(cmd, n.c_str())) continue;
      syslog(LOG_INFO, "[CUTIL_KillProcAll] - kill[%s], %d\n", cmd, pid);
      kill(pid, signal);
      break;
    }
    return true;
  });
  if (!procOk) {
    syslog(LOG_ERR, "[CUTIL_KillProcAll] - opendir err[%s]\n", "/proc");
    return -1;
  }
  return 0;
}

void CUTIL_Reboot() {
  CUTIL_KillProcAll("/etc/killList", SIGKILL);
  rebootFromTermList();
}

void CUTIL_RebootNetDaemons() {
  for (const char* d : {"/bin/dhcpd", "/bin/islmanager", "/bin/snmpd", "/bin/QLVNetManager", "/bin/sh"})
    CUTIL_KillProc(d, SIGKILL);
  rebootFromTermList();
}

int CUTIL_ReadPidFile(const char* path) {
  FILE* f = path ? std::fopen(devplat::devicePath(path).c_str(), "re") : nullptr;
  if (f == nullptr) {
    syslog(LOG_ERR, "we can't open %s file\n", path ? path : "");
    return -1;
  }
  int pid = -1;
  if (std::fscanf(f, "%d", &pid) != 1) pid = -1;
  std::fclose(f);
  return pid;
}

int CUTIL_WritePidFile(const char* path) {
  FILE* f = path ? std::fopen(devplat::devicePath(path).c_str(), "we") : nullptr;
  if (f == nullptr) {
    syslog(LOG_ERR, "Creat file [%s] fail !!!", path ? path : "");
    return 0;
  }
  bool ok = std::fprintf(f, "%d\n", static_cast<int>(getpid())) > 0;
  ok = std::fclose(f) == 0 && ok;
  return ok ? 1 : 0;
}

int CUTIL_ForkPipes(int* read_end, int* write_end) {
  if (read_end == nullptr || write_end == nullptr) return -1;
  int toChild[2], toParent[2];
  if (pipe(toChild) != 0) return -1;
  if (pipe(toParent) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return -1;
  }
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
    return -1;
  }
  if (pid == 0) {
    close(toChild[1]);
    close(toParent[0]);
    *read_end = toChild[0];
    *write_end = toParent[1];
  } else {
    close(toChild[0]);
    close(toParent[1]);
    *read_end = toParent[0];
    *write_end = toChild[1];
  }
  return pid;
}

int CUTIL_AtoiStrict(const char* text) {
  if (text == nullptr) return -1;
  long long v = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return -1;
    v = v * 10 + (*c - '0');
    if (v > 0x7FFFFFFF) return -1;  // does not fit
  }
  return static_cast<int>(v);
}

long long CUTIL_GetFileSize(const char* path) {
  FILE* f = path ? std::fopen(devplat::devicePath(path).c_str(), "rbe") : nullptr;
  if (f == nullptr) return 0;
  std::fseek(f, 0, SEEK_END);
  long long n = ftello(f);
  std::fclose(f);
  return n < 0 ? 0 : n;
}

int CUTIL_GetIfAddr(const char* interface_name, const char* what, char* out, size_t size) {
  if (interface_name == nullptr || what == nullptr || out == nullptr || size < INET_ADDRSTRLEN) return -1;
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  ifreq reqs[10];
  ifconf conf{};
  conf.ifc_len = sizeof reqs;
  conf.ifc_req = reqs;
  if (ioctl(s, SIOCGIFCONF, &conf) != 0) {
    close(s);
    return -1;
  }
  int count = conf.ifc_len / static_cast<int>(sizeof(ifreq));
  const ifreq* chosen = nullptr;
  for (int i = 0; i < count; ++i) {
    if (std::strncmp(reqs[i].ifr_name, "ppp0", IFNAMSIZ) == 0) {
      chosen = &reqs[i];
      break;
    }
    if (std::strncmp(reqs[i].ifr_name, interface_name, IFNAMSIZ) == 0) chosen = &reqs[i];
  }
  int rc = 0;
  if (chosen != nullptr && std::strcmp(what, "IPV4") == 0) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&chosen->ifr_addr);
    inet_ntop(AF_INET, &a->sin_addr, out, static_cast<socklen_t>(size));
  } else if (std::strcmp(what, "IPV4NETMASK") == 0) {
    ifreq r{};
    std::snprintf(r.ifr_name, IFNAMSIZ, "%s", chosen ? chosen->ifr_name : interface_name);
    if (ioctl(s, SIOCGIFNETMASK, &r) != 0) {
      rc = -1;
    } else {
      const auto* a = reinterpret_cast<const sockaddr_in*>(&r.ifr_netmask);
      inet_ntop(AF_INET, &a->sin_addr, out, static_cast<socklen_t>(size));
    }
  }
  close(s);
  return rc;
}
