#include "viewer_format.h"

#include <cstdio>
#include <ctime>

namespace viewer {

std::string clockText(std::int64_t localSeconds) {
  const std::time_t t = std::time_t(localSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[64], minutes[16], out[128];
  std::strftime(date, sizeof date, "%Y-%m-%d %a", &tm);
  std::strftime(minutes, sizeof minutes, "%M:%S", &tm);
  const bool pm = tm.tm_hour >= 12;
  const int hour = tm.tm_hour > 12 ? tm.tm_hour - 12 : tm.tm_hour;
  std::snprintf(out, sizeof out, pm ? "%s PM %d:%s" : "%s AM %d:%s", date, hour, minutes);
  return out;
}

std::string freeSpaceText(std::uint64_t freeBytes, const std::string& freeWord) {
  const std::uint64_t mib = freeBytes >> 20;
  char out[96];
  if (mib < 2048) std::snprintf(out, sizeof out, "%.3f MB %s", double(mib), freeWord.c_str());
  else std::snprintf(out, sizeof out, "%.2f GB %s", double(mib) / 1024.0, freeWord.c_str());
  return out;
}

double speedOfPosition(int position) {
  if (position >= 0 && position <= 5) return position * 0.2;
  switch (position) {
    case 10: return 4;
    case 15: return 8;
    case 20: return 12;
    case 25: return 16;
    default: return 0;
  }
}

std::string speedLabel(double speed) {
  char out[32];
  if (speed < 1) std::snprintf(out, sizeof out, "%0.1f", speed);
  else std::snprintf(out, sizeof out, "%d", int(speed));
  return out;
}

std::string speedToolTip(const std::string& lead, double speed) { return lead + " : " + speedLabel(speed); }

std::string captionTimeText(std::int64_t startSeconds, std::int64_t elapsedSeconds) {
  const std::time_t t = std::time_t(startSeconds + elapsedSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char out[32];
  std::snprintf(out, sizeof out, "%d:%.2d:%.2d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return out;
}

}  // namespace viewer
