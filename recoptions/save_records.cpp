#include "save_records.h"

#include <algorithm>
#include <cstring>

namespace recopt {
namespace {

std::int32_t GetI32(const std::uint8_t* b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                                   (static_cast<std::uint32_t>(b[at + 2]) << 16) |
                                   (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

void PutI32(std::uint8_t* b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::string GetText(const std::uint8_t* b, std::size_t at, std::size_t size) {
  const auto* start = reinterpret_cast<const char*>(b + at);
  const void* zero = std::memchr(start, 0, size);
  return std::string(start, zero ? static_cast<const char*>(zero) - start : size);
}

void PutText(std::uint8_t* b, std::size_t at, std::size_t size, const std::string& text) {
  std::memset(b + at, 0, size);
  std::memcpy(b + at, text.data(), std::min(text.size(), size - 1));
}

TimeSlot GetSlot(const std::uint8_t* b, std::size_t at) {
  return {b[at], b[at + 1], GetI32(b, at + 2), b[at + 6], b[at + 7]};
}

void PutSlot(std::uint8_t* b, std::size_t at, const TimeSlot& s) {
  b[at] = s.hour;
  b[at + 1] = s.minute;
  PutI32(b, at + 2, s.year);
  b[at + 6] = s.month;
  b[at + 7] = s.day;
}

}  // namespace

SaveOptionRecord ReadOptionRecord(const std::uint8_t* b) {
  SaveOptionRecord r;
  r.cameraName = GetText(b, 0, 128);
  r.channelName = GetText(b, 128, 64);
  r.driveRoot = GetText(b, 192, 5);
  r.fps = GetI32(b, 197);
  r.eventFlags = b[201];
  r.dioSeconds = b[202];
  r.motionSeconds = b[203];
  r.manual = GetI32(b, 204);
  r.startHour = b[208];
  r.startMinute = b[209];
  r.finishHour = b[210];
  r.finishMinute = b[211];
  return r;
}

void WriteOptionRecord(const SaveOptionRecord& r, std::uint8_t* b) {
  PutText(b, 0, 128, r.cameraName);
  PutText(b, 128, 64, r.channelName);
  PutText(b, 192, 5, r.driveRoot);
  PutI32(b, 197, r.fps);
  b[201] = r.eventFlags;
  b[202] = r.dioSeconds;
  b[203] = r.motionSeconds;
  PutI32(b, 204, r.manual);
  b[208] = r.startHour;
  b[209] = r.startMinute;
  b[210] = r.finishHour;
  b[211] = r.finishMinute;
}

SaveScheduleRecord ReadScheduleRecord(const std::uint8_t* b) {
  SaveScheduleRecord r;
  r.option = ReadOptionRecord(b);
  for (int d = 0; d < 7; ++d) {
    r.start[d] = GetSlot(b, 212 + 8 * d);
    r.finish[d] = GetSlot(b, 268 + 8 * d);
    r.carriedOver[d] = GetSlot(b, 324 + 8 * d);
    r.pastMidnight[d] = b[380 + d];
  }
  r.weekdayMask = b[387];
  r.weekdayMode = b[388];
  return r;
}

void WriteScheduleRecord(const SaveScheduleRecord& r, std::uint8_t* b) {
  WriteOptionRecord(r.option, b);
  for (int d = 0; d < 7; ++d) {
    PutSlot(b, 212 + 8 * d, r.start[d]);
    PutSlot(b, 268 + 8 * d, r.finish[d]);
    PutSlot(b, 324 + 8 * d, r.carriedOver[d]);
    b[380 + d] = r.pastMidnight[d];
  }
  b[387] = r.weekdayMask;
  b[388] = r.weekdayMode;
}

CamOverview ReadCamOverview(const std::uint8_t* b) {
  CamOverview c;
  c.deviceName = GetText(b, 8, 1056 - 8);
  for (int ch = 0; ch < 4; ++ch) {
    CamOverview::Channel& k = c.channels[ch];
    for (int d = 0; d < 7; ++d) {
      k.start[d] = GetI32(b, 1056 + 28 * ch + 4 * d);
      k.finish[d] = GetI32(b, 1168 + 28 * ch + 4 * d);
    }
    k.displayed = GetI32(b, 2504 + 4 * ch);
    k.recorded = GetI32(b, 2520 + 4 * ch);
    k.weekdayMask = b[2576 + 2 * ch];
    k.reserved = b[2584 + ch];
  }
  return c;
}

}  // namespace recopt
