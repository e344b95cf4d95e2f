#include "win/path.h"

#include <cctype>

#include "win/drive_map.h"

namespace win {

ErrorCode toNativePath(const std::string& path, std::string& out) {
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return drives()->toNative(path, out);
  out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return ERROR_SUCCESS;
}

bool toWindowsPath(const std::string& nativePath, std::string& out) { return drives()->toWindows(nativePath, out); }

}  // namespace win
