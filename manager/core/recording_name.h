#pragma once
// Names of recordings: base = <drive><save folder>\YYYY\MM\DD\<address>-<port>-<channel>-
// <start "%Y%m%d_%H%M%S">; ".tmp" while written, base + "-<end>" + ".avi"/".idx" when final.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace mgr {

// "-%Y%m%d_%H%M%S" of a local time.
std::string EndTimeSuffix(std::time_t end);
// base + EndTimeSuffix(end) + extension (".avi" or ".idx").
std::string RecordingFileName(const std::string& base, std::time_t end, const char* extension);
// The folder of a path up to and including its last backslash; empty when it has none.
std::string FolderOfPath(const std::string& path);

struct RecordingTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t Key() const {  // orders times
    return ((((static_cast<std::int64_t>(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
  }
};

struct ParsedRecordingName {
  std::string address;  // as in the name (":" written as ";")
  std::string port;
  std::string channel;
  RecordingTime start, end;
  std::string extension;  // "avi" or "idx"
};

// A final recording name exactly: five "-" parts, the port of 1 to 5 digits, a one-character
// channel, start and end as eight digits, "_", six digits, and ".avi" or ".idx" (case counts).
// Anything else is not a final recording.
bool ParseFinalRecordingName(std::string_view name, ParsedRecordingName& out);

}  // namespace mgr
