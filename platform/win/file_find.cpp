#include "win/file_find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>

#include "win/path.h"

namespace win {
namespace {

// ASCII letters only, as the names on the recording drives are.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchFrom(const std::string& p, size_t pi, const std::string& n, size_t ni) {
  // Iterative match with one back-track point for the last '*'.
  size_t starP = std::string::npos;
  size_t starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && fold(p[pi]) == fold(n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::string::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::uint32_t attributesOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (st.st_mode & S_IWUSR) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

void fill(FindData& d, const struct stat& st) {
  d.attributes = attributesOf(st);
  d.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  d.lastWriteSec = st.st_mtim.tv_sec;
  d.lastWriteNsec = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
}

}  // namespace

std::uint64_t FindData::lastWriteFileTime() const {
  constexpr std::int64_t kEpochDiff = 11644473600LL;  // seconds from 1601 to 1970
  return static_cast<std::uint64_t>((lastWriteSec + kEpochDiff) * 10000000LL + lastWriteNsec / 100);
}

bool wildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  return matchFrom(pattern, 0, name, 0);
}

namespace {

ErrorCode list(const std::string& pattern, std::vector<FindData>& out, bool details) {
  out.clear();
  std::string native;
  if (ErrorCode e = toNativePath(pattern, native); e != ERROR_SUCCESS) return e;
  size_t slash = native.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
  std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno);
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == ".." || !wildcardMatch(namePattern, name)) continue;
    FindData f;
    f.name = std::move(name);
    if (!details && e->d_type != DT_UNKNOWN && e->d_type != DT_LNK) {
      f.attributes = e->d_type == DT_DIR ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    } else {
      // Relative to the open folder: the folder's path is not walked again for every entry.
      struct stat st {};
      if (fstatat(dirfd(d), e->d_name, &st, 0) != 0 && fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        continue;
      if (details) fill(f, st);
      else f.attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    }
    out.push_back(std::move(f));
  }
  closedir(d);
  std::sort(out.begin(), out.end(), [](const FindData& a, const FindData& b) {
    int c = strcasecmp(a.name.c_str(), b.name.c_str());
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return out.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

}  // namespace

ErrorCode findFiles(const std::string& pattern, std::vector<FindData>& out) { return list(pattern, out, true); }

ErrorCode findNames(const std::string& pattern, std::vector<FindData>& out) { return list(pattern, out, false); }

std::uint32_t getFileAttributes(const std::string& path, ErrorCode* error) {
  std::string native;
  ErrorCode e = toNativePath(path, native);
  struct stat st {};
  if (e == ERROR_SUCCESS && stat(native.c_str(), &st) != 0) {
    e = errno == ENOENT ? ERROR_FILE_NOT_FOUND : (errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
  }
  if (error != nullptr) *error = e;
  return e == ERROR_SUCCESS ? attributesOf(st) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace win
