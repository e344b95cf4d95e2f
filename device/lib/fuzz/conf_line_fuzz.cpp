// The settings-line tokenizer on any bytes: keys and values stay inside the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/lib/cutil_conf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string line(reinterpret_cast<const char*>(data), size - 1);
  line.push_back('\0');
  char sep = static_cast<char>(data[size - 1]);
  if (sep == '\0') sep = '=';
  char *key = nullptr, *value = nullptr;
  if (CUTIL_ParseConfLine(line.data(), sep, &key, &value)) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    if (key < begin || key >= end || value < begin || value >= end) std::abort();
    if (std::strpbrk(value, "\r\n") != nullptr) std::abort();
  }
  return 0;
}
