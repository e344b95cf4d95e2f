#pragma once
// One picture as the benchmark renderer received it.
#include <cstdint>

struct Delivery {
  std::int64_t ns = 0;  // CLOCK_MONOTONIC at delivery
  int phase = -1;       // devsim picture number modulo 64, -1 unreadable
};
