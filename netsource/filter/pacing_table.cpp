#include "netsource/filter/pacing_table.h"

namespace zpt {

PacingTable highRatePacing(int fps) {
  const int b = fps >= 1 && fps <= 30 ? 1000 / fps : 30;
  const int c = b - (b - 33) / 3;
  return {b + 3,  b + 2,  b + 1,  b,      b - 1,  b - 3,  b - 5,  b - 7,  b - 9,  b - 11, b - 13,
          c - 13, c - 14, c - 15, c - 17, c - 20, c - 23, c - 26, c - 29, c - 29, c - 29};
}

PacingTable lowRatePacing(int fps) {
  const int a = 1000 / fps;
  PacingTable t{};
  const int head[6] = {a - 8, a - 20, a - 25, a - 30, a - 30, a - 30};
  for (int i = 0; i < 6; ++i) t[std::size_t(i)] = head[i];
  for (int i = 6; i < 21; ++i) t[std::size_t(i)] = a - (a - 33) / 3 - 35;
  return t;
}

bool usesLowRateTable(int fps) { return fps >= 1 && fps <= 10; }

PacingTable pacingFor(int fps) { return usesLowRateTable(fps) ? lowRatePacing(fps) : highRatePacing(fps); }

int pacedStep(long step) { return step >= 1 && step <= kMaxPacedStep ? int(step) : 1; }

}  // namespace zpt
