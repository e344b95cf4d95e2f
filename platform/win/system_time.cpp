#include "win/system_time.h"

#include <sys/time.h>

#include "bytes/little_endian.h"

namespace win {

void writeSystemTime(const SystemTime& t, std::uint8_t out[kSystemTimeSize]) {
  const std::uint16_t f[8] = {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
  for (int i = 0; i < 8; ++i) bytes::store16(out + 2 * i, f[i]);
}

SystemTime readSystemTime(const std::uint8_t in[kSystemTimeSize]) {
  std::uint16_t f[8];
  for (int i = 0; i < 8; ++i) f[i] = bytes::load16(in + 2 * i);
  return SystemTime{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
}

SystemTime localTimeFromTimeT(std::time_t t, std::uint16_t milliseconds) {
  std::tm tm{};
  localtime_r(&t, &tm);
  SystemTime s;
  s.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
  s.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
  s.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
  s.wDay = static_cast<std::uint16_t>(tm.tm_mday);
  s.wHour = static_cast<std::uint16_t>(tm.tm_hour);
  s.wMinute = static_cast<std::uint16_t>(tm.tm_min);
  s.wSecond = static_cast<std::uint16_t>(tm.tm_sec);
  s.wMilliseconds = milliseconds;
  return s;
}

SystemTime getLocalTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return localTimeFromTimeT(ts.tv_sec, static_cast<std::uint16_t>(ts.tv_nsec / 1000000));
}

bool timeTFromLocalTime(const SystemTime& t, std::time_t& out) {
  if (t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wDay > 31 || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wYear < 1601)
    return false;
  std::tm tm{};
  tm.tm_year = t.wYear - 1900;
  tm.tm_mon = t.wMonth - 1;
  tm.tm_mday = t.wDay;
  tm.tm_hour = t.wHour;
  tm.tm_min = t.wMinute;
  tm.tm_sec = t.wSecond;
  tm.tm_isdst = -1;
  std::time_t r = mktime(&tm);
  if (r == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31)) return false;
  // A day that does not exist in its month (31 April) is refused, not rolled over.
  if (tm.tm_mday != t.wDay || tm.tm_mon != t.wMonth - 1) return false;
  out = r;
  return true;
}

std::uint64_t getTickCount64() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::uint32_t getTickCount() { return static_cast<std::uint32_t>(getTickCount64()); }

}  // namespace win
