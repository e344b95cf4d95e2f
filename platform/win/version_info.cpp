#include "win/version_info.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include "win/profile_text.h"
#include "win/version_info_elf.h"

namespace win {

namespace {

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

std::string BaseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

struct LoadedSearch {
  std::string wanted;
  bool byPath;
  std::string found;
};

int VisitLoaded(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<LoadedSearch*>(data);
  std::string name = info->dlpi_name ? info->dlpi_name : "";
  if (name.empty()) {
    // The main program is listed without a name.
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return 0;
    name.assign(exe, static_cast<std::size_t>(n));
  }
  const bool match = search->byPath ? RealPath(name) == search->wanted : BaseName(name) == search->wanted;
  if (!match) return 0;
  search->found = RealPath(name);
  return 1;
}

}  // namespace

bool ParseVersionNumbers(std::string_view text, std::array<std::uint16_t, 4>& parts) {
  std::array<std::uint16_t, 4> out{};
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    while (pos < text.size() && IsProfileBlank(text[pos])) ++pos;
    std::uint32_t v = 0;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && v <= 65535) {
      v = v * 10 + static_cast<std::uint32_t>(text[pos++] - '0');
    }
    if (pos == start || v > 65535) return false;
    out[i] = static_cast<std::uint16_t>(v);
    while (pos < text.size() && IsProfileBlank(text[pos])) ++pos;
    if (i < 3) {
      if (pos >= text.size() || (text[pos] != '.' && text[pos] != ',')) return false;
      ++pos;
    }
  }
  if (pos != text.size()) return false;
  parts = out;
  return true;
}

bool VersionInfo::OpenDescription(std::string_view desc) {
  Close();
  std::size_t pos = 0;
  while (pos < desc.size()) {
    std::size_t end = desc.find('\0', pos);
    if (end == std::string_view::npos) end = desc.size();
    const std::string_view entry = desc.substr(pos, end - pos);
    pos = end + 1;
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    values_.emplace(ProfileFold(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
  }
  const auto t = values_.find("translation");
  if (t == values_.end() || t->second.size() != 8) {
    values_.clear();
    return false;
  }
  char* end = nullptr;
  const unsigned long v = std::strtoul(t->second.c_str(), &end, 16);
  if (!end || *end != '\0') {
    values_.clear();
    return false;
  }
  translation_ = static_cast<std::uint32_t>(v);
  open_ = true;
  return true;
}

bool VersionInfo::OpenFile(const std::string& path) {
  Close();
  std::string desc;
  if (!ReadElfNote(path, kVersionNoteOwner, kVersionNoteType, desc)) return false;
  if (!OpenDescription(desc)) return false;
  path_ = RealPath(path);
  return true;
}

std::string LoadedModulePath(std::string_view module) {
  LoadedSearch search{std::string(module), module.find('/') != std::string_view::npos, {}};
  if (search.byPath) search.wanted = RealPath(search.wanted);
  if (!::dl_iterate_phdr(VisitLoaded, &search)) return {};
  return search.found;
}

bool VersionInfo::OpenLoaded(std::string_view module) {
  Close();
  const std::string found = LoadedModulePath(module);
  return !found.empty() && OpenFile(found);
}

void VersionInfo::Close() {
  open_ = false;
  path_.clear();
  translation_ = 0;
  values_.clear();
}

std::string VersionInfo::Query(std::string_view key, std::uint32_t translation) const {
  if (!open_ || (translation != 0 && translation != translation_)) return {};
  const auto it = values_.find(ProfileFold(key));
  return it == values_.end() || it->first == "translation" ? std::string() : it->second;
}

bool VersionInfo::FileVersionNumbers(std::array<std::uint16_t, 4>& parts) const {
  return ParseVersionNumbers(FileVersion(), parts);
}

bool VersionInfo::ProductVersionNumbers(std::array<std::uint16_t, 4>& parts) const {
  return ParseVersionNumbers(ProductVersion(), parts);
}

}  // namespace win
