#include "device/lib/cutil_conf.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "device/platform/path_root.h"
#include "device/platform/write_all.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char* stripQuote(char* s) {
  size_t n = std::strlen(s);
  if (n > 0 && s[0] == '"') {
    s[n - 1] = '\0';  // the closing quote (or the lone opening one)
    return n > 1 ? s + 1 : s + n - 1;
  }
  return s;
}

enum class Match { Prefix, Exact };

int lookup(const char* path, const char* key, char* value, size_t size, char sep, int lineLimit, size_t keyLimit,
           Match match) {
  if (path == nullptr || key == nullptr || value == nullptr || size == 0) return -1;
  size_t keyLen = std::strlen(key);
  if (keyLen > keyLimit) return -1;
  FILE* f = std::fopen(devplat::devicePath(path).c_str(), "re");
  if (f == nullptr) return -1;
  std::string line(static_cast<size_t>(lineLimit), '\0');
  int result = -1;
  while (std::fgets(line.data(), lineLimit, f) != nullptr) {
    char *k, *v;
    if (!CUTIL_ParseConfLine(line.data(), sep, &k, &v)) continue;
    bool hit = match == Match::Exact ? std::strcmp(k, key) == 0 : std::strncmp(k, key, keyLen) == 0;
    if (!hit) continue;
    std::snprintf(value, size, "%s", v);
    result = 0;
    break;
  }
  std::fclose(f);
  return result;
}

// --- rewrite machinery ---

enum class Rewrite { Ok, Busy, OpenFailed, CreateFailed, RenameFailed, BadInput };

bool holdsLineBreak(const char* s) { return std::strpbrk(s, "\r\n") != nullptr; }

// Keys that carry a secret keep their file private.
bool secretKey(const char* key) {
  std::string k(key);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k.find("pw") != std::string::npos || k.find("passw") != std::string::npos ||
         k.find("secret") != std::string::npos;
}

// The temporary file is the writers' lock: created exclusively and held with flock while in use.
// One left behind by a writer that died (no flock held, not touched for a while) is removed.
int takeTemp(const std::string& temp) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) return -2;
    int old = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (old < 0) continue;  // gone meanwhile
    struct stat byFd, byPath;
    bool stale = flock(old, LOCK_EX | LOCK_NB) == 0 && fstat(old, &byFd) == 0 &&
                 std::time(nullptr) - byFd.st_mtime >= 2 && stat(temp.c_str(), &byPath) == 0 &&
                 byPath.st_ino == byFd.st_ino && byPath.st_dev == byFd.st_dev;
    if (stale) ::unlink(temp.c_str());
    ::close(old);
    if (!stale) return -1;
  }
  return -1;
}

// The key of a rewritten line: blanks skipped, then up to the separator or a blank.
bool lineHasKey(const char* line, char sep, const char* key) {
  while (isBlank(*line)) ++line;
  if (*line == '#' || *line == '[') return false;
  size_t n = std::strlen(key);
  if (std::strncmp(line, key, n) != 0) return false;
  const char* rest = line + n;
  while (isBlank(*rest)) ++rest;
  return *rest == sep;
}

Rewrite rewrite(const char* path, const char* tempPath, char sep, const char* key, const char* value) {
  if (path == nullptr || tempPath == nullptr || key == nullptr || value == nullptr || *key == '\0')
    return Rewrite::BadInput;
  if (holdsLineBreak(key) || holdsLineBreak(value) || std::strchr(key, sep) != nullptr || isBlank(key[0]))
    return Rewrite::BadInput;
  std::string file = devplat::devicePath(path), temp = devplat::devicePath(tempPath);
  FILE* in = std::fopen(file.c_str(), "re");
  if (in == nullptr) return Rewrite::OpenFailed;
  int out = takeTemp(temp);
  if (out < 0) {
    std::fclose(in);
    return out == -1 ? Rewrite::Busy : Rewrite::CreateFailed;
  }
  std::string pair = std::string(key) + sep + value + "\n";
  bool ok = true, matched = false, endsWithBreak = true;
  char* line = nullptr;
  size_t cap = 0;
  ssize_t n;
  while (ok && (n = getline(&line, &cap, in)) > 0) {
    endsWithBreak = line[n - 1] == '\n';
    if (lineHasKey(line, sep, key)) {
      matched = true;
      ok = devplat::writeAll(out, pair.data(), pair.size());
    } else {
      ok = devplat::writeAll(out, line, static_cast<size_t>(n));
    }
  }
  std::free(line);
  ok = ok && !std::ferror(in);
  if (ok && !matched)
    ok = (endsWithBreak || devplat::writeAll(out, "\n", 1)) && devplat::writeAll(out, pair.data(), pair.size());
  struct stat st;
  mode_t mode = fstat(fileno(in), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (secretKey(key)) mode &= 0600;
  std::fclose(in);
  ok = ok && fchmod(out, mode) == 0 && fsync(out) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    ::close(out);
    return Rewrite::CreateFailed;
  }
  bool renamed = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!renamed) ::unlink(temp.c_str());
  ::close(out);  // releases the lock only after the rename
  if (!renamed) return Rewrite::RenameFailed;
  std::string dir = file.substr(0, file.find_last_of('/') + 1);
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    ::close(dfd);
  }
  return Rewrite::Ok;
}

}  // namespace

int CUTIL_ParseConfLine(char* line, char sep, char** key, char** value) {
  char* p = line;
  while (isBlank(*p)) ++p;
  if (*p == '\0' || *p == '#' || *p == '[' || *p == '\r' || *p == '\n') return 0;
  char* k = p;
  while (*p != '\0' && *p != sep && *p != '\r' && *p != '\n') ++p;
  char* kend = p;
  while (kend > k && isBlank(kend[-1])) --kend;
  char* v = p;
  if (*p == sep) {
    v = p + 1;
    while (isBlank(*v)) ++v;
  }
  char* vend = v;
  while (*vend != '\0' && *vend != sep && *vend != '\r' && *vend != '\n') ++vend;
  if (*p != sep) v = vend;  // no separator: empty value
  while (vend > v && isBlank(vend[-1])) --vend;
  *kend = '\0';
  *vend = '\0';
  *key = stripQuote(k);
  *value = stripQuote(v);
  return 1;
}

int CUTIL_GetConfValue(const char* path, const char* key, char* value, size_t size) {
  return lookup(path, key, value, size, '=', 2048, 63, Match::Prefix);
}

int CUTIL_GetConfValueExact(const char* path, const char* key, char* value, size_t size) {
  return lookup(path, key, value, size, '=', 2048, 1023, Match::Exact);
}

int CUTIL_GetConfValueSep(const char* path, const char* key, char* value, size_t size, char separator) {
  return lookup(path, key, value, size, separator, 256, 63, Match::Prefix);
}

int CUTIL_SetConfValue(const char* path, const char* key, const char* value) {
  switch (rewrite(path, "/etc/temp.conf", '=', key, value)) {
    case Rewrite::Ok: return 0;
    case Rewrite::Busy: std::printf("[CUTIL_SetConfValue] temp.conf is already used ...\n"); return -1;
    case Rewrite::OpenFailed: std::printf("[CUTIL_SetConfValue] we can't open the file : %s\n", path); return -1;
    case Rewrite::CreateFailed:
      std::printf("[CUTIL_SetConfValue] we can't open the file : %s\n", "/etc/temp.conf");
      return -ENOENT;
    case Rewrite::RenameFailed: return -ESRCH;
    case Rewrite::BadInput: return -1;
  }
  return -1;
}

int CUTIL_SetConfValueSep(char separator, const char* path, const char* key, const char* value) {
  if (path == nullptr) return -1;
  std::string temp = std::string(path) + ".tmp";
  Rewrite r = rewrite(path, temp.c_str(), separator, key, value);
  if (r == Rewrite::OpenFailed || r == Rewrite::RenameFailed)
    std::printf("[CUTIL_SetConfValue] we can't open the file : %s\n", path);
  return r == Rewrite::Ok ? 0 : -1;
}

int CUTIL_SetFileValue(const char* path, const char* temp_path, const char* key, const char* value) {
  Rewrite r = rewrite(path, temp_path, '=', key, value);
  if (r == Rewrite::OpenFailed || r == Rewrite::RenameFailed)
    std::printf("[CUTIL_SetFileValue] we can't open the file : %s\n", path ? path : "");
  return r == Rewrite::Ok ? 0 : -1;
}
