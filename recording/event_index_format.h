#pragma once
// The event index beside a recording: a 33-byte header (version 2, the recording's video frame
// count, 28 zero bytes) and one 17-byte record per video frame with an event (its 0-based frame
// index, flags, 12 zero bytes), in frame order. Written by CEventIndexWriter, read by the viewer.
#include <cstddef>
#include <cstdint>

#include "bytes/little_endian.h"

namespace recording {

inline constexpr std::size_t kEventIndexHeaderSize = 33;
inline constexpr std::size_t kEventIndexRecordSize = 17;
inline constexpr std::uint8_t kEventIndexVersion = 2;
inline constexpr std::uint8_t kIndexFlagDigitalInput = 0x01;
inline constexpr std::uint8_t kIndexFlagMotion = 0x10;

struct EventIndexHeader {
  std::uint8_t version = kEventIndexVersion;
  std::uint32_t frameCount = 0;  // 0 while recording
};

struct EventIndexRecord {
  std::uint32_t frame = 0;
  std::uint8_t flags = 0;
};

// The index flags of a frame's event marks: 0x08 digital input, 0x20 and above motion.
constexpr std::uint8_t indexFlagsOf(std::uint8_t eventMarks) {
  return static_cast<std::uint8_t>(((eventMarks & 0x08) ? kIndexFlagDigitalInput : 0) |
                                   (eventMarks >= 0x20 ? kIndexFlagMotion : 0));
}

inline void writeEventIndexHeader(const EventIndexHeader& h, std::uint8_t (&out)[kEventIndexHeaderSize]) {
  bytes::Writer w(out, sizeof out);
  w.u8(h.version);
  w.u32(h.frameCount);
  w.zeros(w.remaining());
}

inline EventIndexHeader readEventIndexHeader(const std::uint8_t* in) { return {in[0], bytes::load32(in + 1)}; }

inline void writeEventIndexRecord(const EventIndexRecord& r, std::uint8_t (&out)[kEventIndexRecordSize]) {
  bytes::Writer w(out, sizeof out);
  w.u32(r.frame);
  w.u8(r.flags);
  w.zeros(w.remaining());
}

inline EventIndexRecord readEventIndexRecord(const std::uint8_t* in) { return {bytes::load32(in), in[4]}; }

}  // namespace recording
