#include "credential/head_generator.h"

#include <atomic>
#include <chrono>

namespace credential {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t clockSeed() {
  // Wall clock and monotonic clock together: two processes started in the same second
  // still differ, and so do two calls within one second.
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
  return mix(static_cast<std::uint64_t>(wall)) ^ static_cast<std::uint64_t>(mono);
}

}  // namespace

std::uint64_t HeadGenerator::next64() {
  state_ += kGolden;
  return mix(state_);
}

std::uint16_t HeadGenerator::next() { return static_cast<std::uint16_t>(next64() >> 48); }

std::uint16_t nextHead() {
  // splitmix64 over an atomic counter: lock-free and safe from any thread.
  static std::atomic<std::uint64_t> state{clockSeed()};
  const std::uint64_t s = state.fetch_add(kGolden, std::memory_order_relaxed) + kGolden;
  return static_cast<std::uint16_t>(mix(s) >> 48);
}

}  // namespace credential
