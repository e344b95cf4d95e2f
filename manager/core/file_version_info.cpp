#include "manager/core/file_version_info.h"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "win/module_path.h"
#include "win/registry.h"

namespace mgr {

namespace {

void CopyPath(const std::string& from, char* to, std::size_t size) {
  if (!to || size == 0) return;
  const std::size_t n = from.size() < size - 1 ? from.size() : size - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Where the module is: loaded in the process, else (for a path) the file itself.
std::string FindModule(const std::string& name) {
  std::string found = win::LoadedModulePath(name);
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
  const std::string found = FindModule(win::linuxModuleName(module));
  if (found.empty()) return false;
  CopyPath(found, path, size);
  if (!info_.OpenFile(found)) return false;
  translation_ = info_.translation();
  return true;
}

bool CFileVersionInfo::OpenByClsid(const com::CLSID& clsid, char* path, std::size_t size) {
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

std::string RegisteredModulePath(const com::CLSID& clsid) {
  win::Registry reg;
  std::string path;
  if (reg.GetString(win::RegRoot::ClassesRoot,
                    "CLSID\\" + com::guidToString(clsid) + "\\InprocServer32", "",
                    path) != win::RegStatus::Ok)
    return {};
  return path;
}

}  // namespace mgr
