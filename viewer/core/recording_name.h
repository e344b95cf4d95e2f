#pragma once
// Recording names as the manager makes them ("192.168.1.10-1852-1-20120412_181931-
// 20120412_182431.avi": address, port, channel, start, end) and what the viewer reads from them.
#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

// The parsed name record.
struct RecordingName {
  static constexpr std::size_t kAddressMax = 99;
  static constexpr std::size_t kPortMax = 5;
  static constexpr std::size_t kPartMax = 99;

  std::string address, port, channel;
  int startYear = 0, startMonth = 0, startDay = 0;
  std::string startTime;  // "hh:mm:ss"
  int endYear = 0, endMonth = 0, endDay = 0;
  std::string endTime;

  bool hasStartDate() const { return startYear != 0 || startMonth != 0 || startDay != 0; }
  int startHour() const;  // -1 without a start time
};

// The name without folder. 1 when every part is there; 0 otherwise, with the fields filled up
// to the failure (the record is cleared first; an empty name gives 0 at once).
int ParseName(std::string_view name, RecordingName* out);

// The file name of a path in either form (after its last backslash or slash).
std::string_view fileNameOf(std::string_view path);
// The folder of a path with its final separator ("" for a bare name).
std::string_view folderOf(std::string_view path);

// The recording's start as local time, from its name's fourth part; -1 when the name has fewer
// than three "-" or no whole date and time there.
std::int64_t startTimeOfPath(std::string_view path);

// Whether two recordings come from the same device address and channel: both names' address
// and channel fields compared whole.
bool sameChannel(std::string_view pathA, std::string_view pathB);

// Local broken-down time of a time value.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0;
};
LocalTime localTimeOf(std::int64_t seconds);

// The snapshot's file: "<folder>\YYYY\MM\DD\<address>-<port>-<channel>-YYYYMMDD_hhmmss.bmp",
// in the recording's own day folder, named by the picture's time. "" when the name does not parse.
std::string snapshotPath(const std::string& folder, std::string_view recordingPath, std::int64_t pictureTime);

}  // namespace viewer
