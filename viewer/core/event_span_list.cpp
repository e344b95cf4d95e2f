#include "viewer/core/event_span_list.h"

#include <algorithm>

namespace viewer {

const EventSpan* CEventSpanList::findStart(std::uint32_t frame) const {
  for (const EventSpan& s : spans_) {
    if (s.start == frame) return &s;
  }
  return nullptr;
}

const EventSpan* CEventSpanList::findContaining(std::uint32_t frame) const {
  for (const EventSpan& s : spans_) {
    if (s.contains(frame)) return &s;
  }
  return nullptr;
}

void CEventSpanList::sortByStart() {
  std::stable_sort(spans_.begin(), spans_.end(),
                   [](const EventSpan& a, const EventSpan& b) { return a.start < b.start; });
}

}  // namespace viewer
