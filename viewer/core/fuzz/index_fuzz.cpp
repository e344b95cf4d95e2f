// Event index bytes and recording bytes from the fuzzer: parsed, merged and walked, never trusted.
#include <cstddef>
#include <cstdint>

#include "viewer/core/avi_event_walk.h"
#include "viewer/core/event_index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const viewer::EventIndexContents c = viewer::parseEventIndex(data, size);
  const viewer::CEventSpanList spans = viewer::mergeIntoSpans(c.records);
  for (const viewer::EventSpan& s : spans.spans()) {
    if (s.hasEnd && s.end < s.start) __builtin_trap();
  }
  viewer::MemorySource source(data, size);
  std::uint32_t expected = 0;
  const auto walk = viewer::walkAviFrames(source, [&](std::uint32_t frame, std::uint8_t) {
    if (frame != expected++) __builtin_trap();
  });
  if (walk.videoFrames != expected) __builtin_trap();
  return 0;
}
