#pragma once
// Random 16-bit heads for new credential blocks. A generator of our own, so that building a
// block never touches the process's C random state (srand/rand).
#include <cstdint>

namespace credential {

// Next head of the process-wide generator: seeded once from the clocks, thread-safe.
std::uint16_t nextHead();

// A small deterministic generator (splitmix64); the process-wide one is an instance of it.
class HeadGenerator {
 public:
  explicit HeadGenerator(std::uint64_t seed) : state_(seed) {}
  std::uint16_t next();
  std::uint64_t next64();

 private:
  std::uint64_t state_;
};

}  // namespace credential
