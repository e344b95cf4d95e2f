#pragma once
// Session deadlines run on the monotonic clock, so a change of the wall clock never fires or
// stalls them.
#include <cstdint>

namespace netlib {

// Whole seconds, never 0 (0 means "no deadline").
std::uint64_t monotonicSeconds();
std::uint64_t monotonicMillis();

}  // namespace netlib
