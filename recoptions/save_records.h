#pragma once
// The records a host hands to the recording-options dialog, read and written field by field at
// their fixed offsets (packed, little-endian). Texts are read up to their first zero or the end
// of their field, whichever comes first, and written cut to their field with a terminator.
#include <array>
#include <cstdint>
#include <string>

namespace recopt {

constexpr std::size_t kOptionRecordBytes = 212;
constexpr std::size_t kScheduleRecordBytes = 593;
constexpr std::size_t kCamRecordBytes = 2588;  // up to its last field the dialog reads
constexpr std::uint8_t kNoEventOptions = 0xFF;

// One time slot: hour and minute; in date-to-date mode slot 0 also holds the date.
struct TimeSlot {
  std::uint8_t hour = 0, minute = 0;
  std::int32_t year = 0;
  std::uint8_t month = 0, day = 0;
  friend bool operator==(const TimeSlot&, const TimeSlot&) = default;
};

struct SaveOptionRecord {
  std::string cameraName;                         // 128 bytes at 0
  std::string channelName;                        // 64 bytes at 128
  std::string driveRoot;                          // 5 bytes at 192
  std::int32_t fps = 0;                           // 197
  std::uint8_t eventFlags = 0;                    // 201: bit 1 digital input, bit 0 motion; 0xFF none offered
  std::uint8_t dioSeconds = 0;                    // 202
  std::uint8_t motionSeconds = 0;                 // 203
  std::int32_t manual = 0;                        // 204: 1 manual saving, 0 scheduled
  std::uint8_t startHour = 0, startMinute = 0;    // 208
  std::uint8_t finishHour = 0, finishMinute = 0;  // 210
};

struct SaveScheduleRecord {
  SaveOptionRecord option;
  std::array<TimeSlot, 7> start{};             // 212 + 8d
  std::array<TimeSlot, 7> finish{};            // 268 + 8d
  std::array<TimeSlot, 7> carriedOver{};       // 324 + 8d: the previous day's finish past midnight
  std::array<std::uint8_t, 7> pastMidnight{};  // 380 + d
  std::uint8_t weekdayMask = 0;                // 387
  std::uint8_t weekdayMode = 0;                // 388: 1 day of week, 0 date to date
};

// Whole records as the host's bytes: reading keeps the unknown bytes to write back unchanged.
using OptionBytes = std::array<std::uint8_t, kOptionRecordBytes>;
using ScheduleBytes = std::array<std::uint8_t, kScheduleRecordBytes>;

SaveOptionRecord ReadOptionRecord(const std::uint8_t* bytes);  // kOptionRecordBytes
void WriteOptionRecord(const SaveOptionRecord& r, std::uint8_t* bytes);
SaveScheduleRecord ReadScheduleRecord(const std::uint8_t* bytes);  // kScheduleRecordBytes
// Bytes 389..592 (the host's pointer table and the unused tail) are left as they are.
void WriteScheduleRecord(const SaveScheduleRecord& r, std::uint8_t* bytes);

// A camera of the overview list (read only).
struct CamOverview {
  std::string deviceName;  // at 8, up to 1048 bytes
  struct Channel {
    std::array<std::int32_t, 7> start{}, finish{};  // 1056 / 1168 + 28 ch + 4 d, local time
    std::int32_t displayed = 0;                     // 2504 + 4 ch
    std::int32_t recorded = 0;                      // 2520 + 4 ch
    std::uint8_t weekdayMask = 0;                   // 2576 + 2 ch
    std::uint8_t reserved = 0;                      // 2584 + ch
  };
  std::array<Channel, 4> channels{};
};

CamOverview ReadCamOverview(const std::uint8_t* bytes);  // kCamRecordBytes

}  // namespace recopt
