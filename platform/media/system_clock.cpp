#include "media/system_clock.h"

#include <chrono>

namespace media {

REFERENCE_TIME monotonicNow() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return ns.count() / 100;
}

HRESULT SystemClock::GetTime(REFERENCE_TIME* time) {
  if (!time) return com::E_POINTER;
  *time = monotonicNow();
  return com::S_OK;
}

}  // namespace media
