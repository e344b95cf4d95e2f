#include <cstdio>
#include <cstring>

#include "manager/core/cam_info.h"

namespace mgr {

void Ipv6ToString(const std::uint8_t address[16], char* out) {
  unsigned group[8];
  for (int i = 0; i < 8; ++i) group[i] = (address[2 * i] << 8) | address[2 * i + 1];
  bool leadingZero = true;
  for (int i = 0; i < 5; ++i) leadingZero = leadingZero && group[i] == 0;
  if (leadingZero && (group[5] == 0 || group[5] == 0xFFFF) && group[6] != 0) {
    std::snprintf(out, 40, "::%s%u.%u.%u.%u", group[5] == 0 ? "" : "ffff:", address[12], address[13], address[14],
                  address[15]);
    return;
  }
  int bestStart = -1, bestLen = 0;
  for (int i = 0; i < 8;) {
    if (group[i] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && group[j] == 0) ++j;
    if (j - i > bestLen) {
      bestStart = i;
      bestLen = j - i;
    }
    i = j;
  }
  if (bestLen < 2) bestStart = -1;
  char* p = out;
  for (int i = 0; i < 8; ++i) {
    if (i == bestStart) {
      p += std::sprintf(p, "::");
      i += bestLen - 1;
      continue;
    }
    bool afterRun = bestStart >= 0 && i == bestStart + bestLen;
    if (i > 0 && !afterRun) *p++ = ':';
    p += std::sprintf(p, "%x", group[i]);
  }
  *p = '\0';
}

}  // namespace mgr
