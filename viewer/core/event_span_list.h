#pragma once
// The event spans of one recording: runs of index records with the same flags, each a start
// frame, an end frame (only when a later record joined it) and the flags.
#include <cstdint>
#include <vector>

namespace viewer {

inline constexpr std::uint8_t kSpanMotion = 0x10;
inline constexpr std::uint8_t kSpanDigitalInput = 0x01;

struct EventSpan {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  bool hasEnd = false;
  std::uint8_t flags = 0;

  bool contains(std::uint32_t frame) const { return start <= frame && frame <= (hasEnd ? end : start); }
  bool operator==(const EventSpan&) const = default;
};

class CEventSpanList {
 public:
  void add(const EventSpan& s) { spans_.push_back(s); }
  void clear() { spans_.clear(); }
  bool empty() const { return spans_.empty(); }
  std::size_t count() const { return spans_.size(); }
  const EventSpan* first() const { return spans_.empty() ? nullptr : &spans_.front(); }
  const EventSpan* findStart(std::uint32_t frame) const;
  const EventSpan* findContaining(std::uint32_t frame) const;
  void sortByStart();
  const std::vector<EventSpan>& spans() const { return spans_; }

 private:
  std::vector<EventSpan> spans_;
};

}  // namespace viewer
