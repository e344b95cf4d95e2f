#include "win/file_version_info.h"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "win/module_path.h"
#include "win/registry.h"

namespace win {

namespace {

void CopyPath(const std::string& from, char* to, std::size_t size) {
  if (!to || size == 0) return;
  const std::size_t n = from.size() < size - 1 ? from.size() : size - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Where the module is: loaded in the process, else (for a path) the file itself.
std::string FindModule(const std::string& name) {
  std::string found = LoadedModulePath(name);
  if (!found.empty() || name.find('/') == std::string::npos) return found;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(name, ec)) return {};
  const auto full = std::filesystem::canonical(name, ec);
  return ec ? std::string() : full.string();
}

}  // namespace

bool CFileVersionInfo::Open(const char* module, char* path, std::size_t size) {
  Close();
  CopyPath({}, path, size);
  if (!module || !*module) return false;
  const std::string found = FindModule(linuxModuleName(module));
  if (found.empty()) return false;
  CopyPath(found, path, size);
  if (!info_.OpenFile(found)) return false;
  translation_ = info_.translation();
  return true;
}

bool CFileVersionInfo::OpenByClsid(std::string_view clsid, char* path, std::size_t size) {
  Close();
  const std::string registered = RegisteredModulePath(clsid);
  CopyPath(registered, path, size);
  return !registered.empty() && Open(registered.c_str());
}

void CFileVersionInfo::Close() {
  info_.Close();
  translation_ = 0;
}

std::string CFileVersionInfo::QueryValue(const char* key, std::uint32_t language) const {
  if (!key) return {};
  return info_.Query(key, language);
}

std::string RegisteredModulePath(std::string_view clsid) {
  Registry reg;
  std::string path;
  if (reg.GetString(RegRoot::ClassesRoot, "CLSID\\" + std::string(clsid) + "\\InprocServer32", "", path) !=
      RegStatus::Ok)
    return {};
  return path;
}

}  // namespace win
