// Local time in the Windows SYSTEMTIME form, its 16-byte layout, and the
// millisecond tick (GetLocalTime / GetTickCount).
#pragma once

#include <cstdint>
#include <ctime>

namespace win {

struct SystemTime {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;      // 1..12
  std::uint16_t wDayOfWeek = 0;  // 0 = Sunday
  std::uint16_t wDay = 0;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
};

constexpr std::size_t kSystemTimeSize = 16;

// The eight fields as little-endian 16-bit values, in the order above.
void writeSystemTime(const SystemTime& t, std::uint8_t out[kSystemTimeSize]);
SystemTime readSystemTime(const std::uint8_t in[kSystemTimeSize]);

SystemTime getLocalTime();
// Local time of t (seconds since 1970) with wDayOfWeek filled.
SystemTime localTimeFromTimeT(std::time_t t, std::uint16_t milliseconds = 0);
// Local fields to seconds since 1970 through mktime (daylight saving decided
// by the C library); false for fields out of range or a time mktime refuses.
[[nodiscard]] bool timeTFromLocalTime(const SystemTime& t, std::time_t& out);

// Milliseconds since an arbitrary start, monotonic; the 32-bit form wraps
// after 49.7 days as GetTickCount does.
std::uint32_t getTickCount();
std::uint64_t getTickCount64();

}  // namespace win
