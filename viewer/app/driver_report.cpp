#include "driver_report.h"

#include <cstdarg>
#include <cstdio>

namespace viewer::app {

namespace {
bool g_on = false;
}

void setReporting(bool on) { g_on = on; }
bool reporting() { return g_on; }

void report(const char* format, ...) {
  if (!g_on) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace viewer::app
