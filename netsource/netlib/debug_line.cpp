#include "netsource/netlib/debug_line.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace netlib {
namespace {
std::atomic<DebugLineHook> g_hook{nullptr};
}

void setDebugLineHook(DebugLineHook hook) { g_hook.store(hook); }

void debugLine(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (DebugLineHook hook = g_hook.load()) {
    hook(line);
  } else {
    std::fputs(line, stderr);
  }
}

}  // namespace netlib
