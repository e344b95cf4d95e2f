#include "send_times.h"

#include <time.h>

#include <cstdio>
#include <mutex>

namespace devsim {
namespace {

std::mutex g_mutex;
std::FILE* g_file = nullptr;

}  // namespace

bool openSendTimes(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_file = std::fopen(path.c_str(), "w");
  return g_file != nullptr;
}

void recordSendTime(int session, std::uint32_t frameNumber) {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_file) return;
  // Flushed at once so that a reader sees every frame sent so far while devsim still runs.
  std::fprintf(g_file, "%d %u %lld\n", session, frameNumber,
               static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(g_file);
}

void closeSendTimes() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

}  // namespace devsim
