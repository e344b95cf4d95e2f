#include "device/platform/path_root.h"

#include <cstdlib>

namespace devplat {

std::string deviceRoot() {
  const char* root = std::getenv("MQT_ROOT");
  if (root == nullptr) return {};
  std::string r(root);
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r == "/" ? std::string() : r;
}

std::string devicePath(const char* path) {
  if (path == nullptr) return {};
  if (path[0] != '/') return path;
  return deviceRoot() + path;
}

}  // namespace devplat
