#pragma once
// The library's build numbers: a build's date and time packed into 32 bits below a base.
#include <cstdint>

namespace recopt {

// date "Jan  7 2005", time "15:58:41" (the compiler's forms): low 32 bits the packed month, day,
// years since 2003, hour and minute less base less 200000, high 32 bits the base. Fields that
// do not read count as 0.
std::uint64_t BuildNumber(const char* time, const char* date, int base);

constexpr const char* kDllBuildTime = "15:58:41";
constexpr const char* kDllBuildDate = "Jan  7 2005";
constexpr int kDllBuildBase = 232908;

}  // namespace recopt
