#include "device/lib/sysaccount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "credential/credential_block.h"
#include "device/lib/usertable.h"
#include "device/platform/des_crypt.h"
#include "device/platform/path_root.h"
#include "device/platform/write_all.h"

namespace {

constexpr const char* kPasswd = "/etc/passwd";
constexpr const char* kNew = "/etc/npasswd";

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    size_t colon = line.find(':', start);
    f.push_back(line.substr(start, colon - start));
    if (colon == std::string::npos) return f;
    start = colon + 1;
  }
}

std::vector<std::string> readLines(const std::string& path, bool* ok) {
  std::vector<std::string> lines;
  FILE* f = std::fopen(path.c_str(), "re");
  *ok = f != nullptr;
  if (f == nullptr) return lines;
  char* line = nullptr;
  size_t cap = 0;
  ssize_t n;
  while ((n = getline(&line, &cap, f)) > 0) {
    std::string l(line, static_cast<size_t>(n));
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    lines.push_back(l);
  }
  std::free(line);
  std::fclose(f);
  return lines;
}

// The account's hash field; false when there is no such account.
bool hashOf(const char* user, std::string* hash) {
  bool ok = false;
  for (const std::string& l : readLines(devplat::devicePath(kPasswd), &ok)) {
    std::vector<std::string> f = fields(l);
    if (f.size() >= 2 && f[0] == user) {
      *hash = f[1];
      return true;
    }
  }
  return false;
}

bool matches(const char* password, const std::string& hash) {
  std::string computed;
  if (!devplat::desCrypt(password, hash.c_str(), &computed)) return false;  // crypt() failed
  return computed.size() == hash.size() && computed == hash;
}

}  // namespace

int get_root_name(char* name, size_t size) {
  if (name == nullptr || size == 0) return -1;
  bool ok = false;
  for (const std::string& l : readLines(devplat::devicePath(kPasswd), &ok)) {
    std::vector<std::string> f = fields(l);
    if (f.size() >= 4 && f[2] == "0" && f[3] == "0" && !f[0].empty()) {
      std::snprintf(name, size, "%s", f[0].c_str());
      return 0;
    }
  }
  return -1;
}

void make_salt(char salt[3]) {
  static unsigned long x;
  x += static_cast<unsigned long>(std::time(nullptr)) + static_cast<unsigned long>(getpid());
  auto map = [](unsigned long v) -> char {
    v &= 63;
    if (v == 0) return '.';
    if (v == 1) return '/';
    if (v < 12) return static_cast<char>('0' + v - 2);
    if (v < 38) return static_cast<char>('A' + v - 12);
    return static_cast<char>('a' + v - 38);
  };
  salt[0] = map((x >> 18) ^ (x >> 6));
  salt[1] = map(x ^ (x >> 12));
  salt[2] = '\0';
}

int update_passwd(const char* user, const char* password) {
  if (!USERTABLE_ValidName(user) || password == nullptr) return -1;
  char root[64] = "root";
  get_root_name(root, sizeof root);
  char salt[3];
  make_salt(salt);
  std::string hash;
  if (!devplat::desCrypt(password, salt, &hash)) return -1;

  std::string file = devplat::devicePath(kPasswd), temp = devplat::devicePath(kNew);
  bool readOk = false;
  std::vector<std::string> lines = readLines(file, &readOk);
  struct stat st;
  mode_t mode = stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  std::string out;
  bool found = false;
  for (const std::string& l : lines) {
    std::vector<std::string> f = fields(l);
    if (f.size() >= 2 && f[0] == user) {
      found = true;
      f[1] = hash;
      std::string joined = f[0];
      for (size_t i = 1; i < f.size(); ++i) joined += ":" + f[i];
      out += joined + "\n";
    } else {
      out += l + "\n";
    }
  }
  if (!found) {
    bool isRoot = std::strcmp(user, root) == 0;
    out += std::string(user) + ":" + hash +
           (isRoot ? ":0:0:superuser:/:/bin/sh\n" : ":65534:65534:" + std::string(user) + ":/home:/bin/false\n");
  }
  bool ok = devplat::writeAll(fd, out.data(), out.size()) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
    unlink(temp.c_str());
    return -1;
  }
  return 0;
}

int set_passwd(const char* user, const char* password) {
  if (password == nullptr || std::strlen(password) > 142) return -1;
  return update_passwd(user, password) == 0 ? 0 : -1;
}

int check_passwd(const char* user, const char* password) {
  if (user == nullptr || password == nullptr) return 0;
  std::string hash;
  if (!hashOf(user, &hash) || hash.empty()) return 0;
  return matches(password, hash) ? 1 : 0;
}

int confirm_user(const char* user, const unsigned char block[32]) {
  if (user == nullptr || block == nullptr) return 0;
  credential::Block b;
  std::memcpy(b.data(), block, b.size());
  credential::unscramble(b);
  char password[credential::kMaxPasswordLength + 1];
  credential::passwordOf(b, password);
  std::string hash;
  if (!hashOf(user, &hash)) return 0;
  if (hash.empty()) {
    std::printf("[confirm_user] salt is null");
    return 0;
  }
  return matches(password, hash) ? 1 : 0;
}
