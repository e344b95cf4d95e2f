#include "win/module_path.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <strings.h>
#include <climits>
#include <cstdlib>

namespace win {
namespace {

std::string selfExe() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

bool endsWithNoCase(const std::string& s, const char* tail) {
  size_t n = std::char_traits<char>::length(tail);
  return s.size() > n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

}  // namespace

std::string moduleFileNameOf(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr) return selfExe();
  // The main program's link map has an empty name.
  if (map->l_name == nullptr || map->l_name[0] == '\0') return selfExe();
  char resolved[PATH_MAX];
  if (realpath(map->l_name, resolved) == nullptr) return map->l_name;
  return resolved;
}

std::string programFolderOf(const void* address) {
  if (const char* dir = std::getenv("ZPT_PROGRAM_DIR"); dir != nullptr && dir[0] != '\0') {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
  }
  std::string file = moduleFileNameOf(address);
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : file.substr(0, slash);
}

std::string linuxModuleName(const std::string& windowsName) {
  size_t sep = windowsName.find_last_of("/\\");
  std::string dir = sep == std::string::npos ? std::string() : windowsName.substr(0, sep + 1);
  std::string base = sep == std::string::npos ? windowsName : windowsName.substr(sep + 1);
  if (endsWithNoCase(base, ".exe")) return dir + base.substr(0, base.size() - 4);
  for (const char* ext : {".dll", ".ocx"}) {
    if (endsWithNoCase(base, ext)) return dir + "lib" + base.substr(0, base.size() - 4) + ".so";
  }
  if (endsWithNoCase(base, ".ax")) return dir + "lib" + base.substr(0, base.size() - 3) + ".so";
  return windowsName;
}

std::string modulePath(const std::string& windowsName) {
  std::string folder = programFolder();
  std::string name = linuxModuleName(windowsName);
  if (folder.empty()) return {};
  return folder == "/" ? "/" + name : folder + "/" + name;
}

Module::~Module() { unload(); }

Module::Module(Module&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

Module& Module::operator=(Module&& other) noexcept {
  if (this != &other) {
    unload();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

ErrorCode Module::loadFromProgramFolder(const std::string& windowsName) {
  std::string path = modulePath(windowsName);
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  return load(path);
}

ErrorCode Module::load(const std::string& absolutePath) {
  unload();
  if (absolutePath.empty() || absolutePath[0] != '/') return ERROR_INVALID_PARAMETER;
  if (access(absolutePath.c_str(), F_OK) != 0) return ERROR_MOD_NOT_FOUND;
  handle_ = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle_ != nullptr ? ERROR_SUCCESS : ERROR_BAD_EXE_FORMAT;
}

void* Module::symbol(const char* name) const { return handle_ != nullptr ? dlsym(handle_, name) : nullptr; }

void Module::unload() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace win
