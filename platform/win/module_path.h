// Program folder and module names. A Windows file name "X.exe" is the program
// "X"; "X.dll", "X.ax" and "X.ocx" are "libX.so". Modules are always looked up
// in the program folder by absolute path, never by the loader's search path.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

// Full path of the module that holds the given address (a function of the caller).
std::string moduleFileNameOf(const void* address);

// Folder of moduleFileNameOf(address), without a trailing slash. The environment
// variable ZPT_PROGRAM_DIR overrides it (tests point it at a temporary folder).
std::string programFolderOf(const void* address);

// Full path of the module that calls it: the shared library it is compiled into, or
// the program (/proc/self/exe). Empty when it cannot be read. Defined in the header
// with internal linkage so that the anchor lies in the calling module, not in this
// layer's own shared library (as GetModuleFileName of one's own instance handle).
static inline std::string moduleFileName() {
  static const char anchor = 0;
  return moduleFileNameOf(&anchor);
}

// Folder of moduleFileName(); ZPT_PROGRAM_DIR overrides it.
static inline std::string programFolder() {
  static const char anchor = 0;
  return programFolderOf(&anchor);
}

// "X.exe" -> "X"; "X.dll"/"X.ax"/"X.ocx" -> "libX.so" (extension case ignored);
// any other name unchanged. Leading folders are kept.
std::string linuxModuleName(const std::string& windowsName);

// programFolder() + "/" + linuxModuleName(windowsName).
std::string modulePath(const std::string& windowsName);

// A loaded library (LoadLibrary/GetProcAddress/FreeLibrary).
class Module {
 public:
  Module() = default;
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  Module(Module&& other) noexcept;
  Module& operator=(Module&& other) noexcept;

  // Loads modulePath(windowsName) by its absolute path.
  [[nodiscard]] ErrorCode loadFromProgramFolder(const std::string& windowsName);
  // Loads a library by absolute path; a relative path is refused.
  [[nodiscard]] ErrorCode load(const std::string& absolutePath);
  void* symbol(const char* name) const;
  bool loaded() const { return handle_ != nullptr; }
  void unload();

 private:
  void* handle_ = nullptr;
};

}  // namespace win
