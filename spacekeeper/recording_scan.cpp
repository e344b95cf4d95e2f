#include "spacekeeper/recording_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

namespace keeper {
namespace {

enum class Kind { Dir, File, Other };

// Entry kind without following symlinks.
Kind KindOf(int dirFd, const dirent* e) {
  if (e->d_type == DT_DIR) return Kind::Dir;
  if (e->d_type == DT_REG) return Kind::File;
  if (e->d_type != DT_UNKNOWN) return Kind::Other;
  struct stat st {};
  if (fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
  if (S_ISDIR(st.st_mode)) return Kind::Dir;
  return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// Calls fn(name, kind) for each entry; false when the folder cannot be opened (or is a symlink).
template <typename Fn>
bool ForEachEntry(const std::string& folder, const StopCheck& stop, Fn fn) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return false;
  }
  unsigned n = 0;
  while (dirent* e = readdir(dir)) {
    if ((++n & 255) == 0 && stop && stop()) break;
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    fn(name, KindOf(dirfd(dir), e));
  }
  closedir(dir);
  return true;
}

// A folder name of exactly `digits` digits in [lo, hi]; -1 otherwise.
int DateNumber(std::string_view name, std::size_t digits, int lo, int hi) {
  if (name.size() != digits) return -1;
  int v = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v >= lo && v <= hi ? v : -1;
}

struct Numbered {
  int number;
  std::string path;
};

std::vector<Numbered> DateFolders(const std::string& parent, std::size_t digits, int lo, int hi,
                                  const StopCheck& stop) {
  std::vector<Numbered> out;
  ForEachEntry(parent, stop, [&](std::string_view name, Kind kind) {
    if (kind != Kind::Dir) return;
    int v = DateNumber(name, digits, lo, hi);
    if (v >= 0) out.push_back({v, parent + "/" + std::string(name)});
  });
  std::sort(out.begin(), out.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  return out;
}

}  // namespace

std::vector<DayFolder> ListDayFolders(const std::string& root, const StopCheck& stop) {
  std::vector<DayFolder> out;
  for (const auto& y : DateFolders(root, 4, 1970, 9999, stop))
    for (const auto& m : DateFolders(y.path, 2, 1, 12, stop))
      for (const auto& d : DateFolders(m.path, 2, 1, 31, stop)) out.push_back({y.number, m.number, d.number, d.path});
  return out;
}

std::vector<RecordingEntry> ListRecordings(const std::string& folder, const StopCheck& stop) {
  std::vector<RecordingEntry> out;
  ForEachEntry(folder, stop, [&](std::string_view name, Kind kind) {
    mgr::ParsedRecordingName parsed;
    if (kind != Kind::File || !mgr::ParseFinalRecordingName(name, parsed)) return;
    if (parsed.extension != "avi") return;
    out.push_back({parsed.start, std::string(name)});
  });
  std::sort(out.begin(), out.end(), [](const RecordingEntry& a, const RecordingEntry& b) {
    auto ka = a.start.Key(), kb = b.start.Key();
    return ka != kb ? ka < kb : a.name < b.name;
  });
  return out;
}

std::string IndexNameOf(const std::string& aviName) { return aviName.substr(0, aviName.size() - 3) + "idx"; }

std::vector<std::string> ListOrphanIndexes(const std::string& folder) {
  std::vector<std::string> indexes;
  std::unordered_set<std::string> avis;
  ForEachEntry(folder, {}, [&](std::string_view name, Kind kind) {
    mgr::ParsedRecordingName parsed;
    if (!mgr::ParseFinalRecordingName(name, parsed)) return;
    if (parsed.extension == "avi") avis.insert(std::string(name.substr(0, name.size() - 3)));
    else if (kind == Kind::File) indexes.emplace_back(name);
  });
  std::vector<std::string> out;
  for (auto& idx : indexes)
    if (!avis.count(idx.substr(0, idx.size() - 3))) out.push_back(std::move(idx));
  return out;
}

int CountEntries(const std::string& folder) {
  int n = 0;
  if (!ForEachEntry(folder, {}, [&](std::string_view, Kind) { ++n; })) return -1;
  return n;
}

}  // namespace keeper
