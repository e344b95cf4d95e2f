#include "debug/udp_debug_printf.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/module_path.h"

namespace {

using UdpPrintf = int (*)(const char* host, const char* format, ...);

// The entry is looked up again when the program folder changes or the last
// lookup failed. Libraries once loaded stay loaded: another thread may still
// be inside one.
struct EntryCache {
  std::mutex mutex;
  std::string path;
  UdpPrintf entry = nullptr;
  std::vector<std::unique_ptr<win::Module>> loaded;
};

UdpPrintf lookUpEntry() {
  // Never destroyed: destructors of other static objects may still write lines.
  static EntryCache* cache = new EntryCache;
  std::string want = win::modulePath("gProbe.dll");
  std::lock_guard lock(cache->mutex);
  if (cache->entry != nullptr && want == cache->path) return cache->entry;
  cache->entry = nullptr;
  cache->path = want;
  auto module = std::make_unique<win::Module>();
  if (want.empty() || module->load(want) != win::ERROR_SUCCESS) return nullptr;
  cache->entry = reinterpret_cast<UdpPrintf>(module->symbol("udp_printf"));
  if (cache->entry != nullptr) cache->loaded.push_back(std::move(module));
  return cache->entry;
}

}  // namespace

int UdpDebugVPrintfTo(const char* host, const char* format, va_list args) {
  UdpPrintf entry = lookUpEntry();
  if (entry == nullptr || format == nullptr) return -1;
  char line[1024];
  if (std::vsnprintf(line, sizeof line, format, args) < 0) return -1;
  // The line goes as an argument, never as a format: it may hold '%'.
  return entry(host, "%s", line);
}

int UdpDebugPrintfTo(const char* host, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = UdpDebugVPrintfTo(host, format, args);
  va_end(args);
  return r;
}

int UdpDebugPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = UdpDebugVPrintfTo("127.0.0.1", format, args);
  va_end(args);
  return r;
}
