// A shared library for the module tests: reports the module file that the
// platform layer finds for code linked into a library.
#include <string>

#include "win/module_path.h"

extern "C" __attribute__((visibility("default"))) const char* probe_module_file() {
  static const std::string file = win::moduleFileName();
  return file.c_str();
}
