// The reference clock on the monotonic system time, in 100-ns units.
#pragma once

#include "com/object.h"
#include "media/filter_interfaces.h"

namespace media {

class SystemClock : public com::Object<IReferenceClock> {
 public:
  [[nodiscard]] HRESULT GetTime(REFERENCE_TIME* time) override;
};

REFERENCE_TIME monotonicNow();

}  // namespace media
