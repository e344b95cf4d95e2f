#include "recording_name.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace viewer {
namespace {

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "YYYYMMDD_hhmmss" -> date and "hh:mm:ss"; false when a piece is missing.
bool parseStamp(std::string_view part, int* year, int* month, int* day, std::string* time) {
  const auto underscore = part.find('_');
  if (underscore == std::string_view::npos) return false;
  const std::string_view date = part.substr(0, underscore);
  if (!allDigits(date) || date.size() > 9) return false;
  const long v = std::stol(std::string(date));
  *day = int(v % 100);
  *month = int((v / 100) % 100);
  *year = int(v / 10000);
  const std::string_view clock = part.substr(underscore + 1);
  if (clock.size() < 6 || !allDigits(clock.substr(0, 6))) return false;
  *time =
      std::string(clock.substr(0, 2)) + ":" + std::string(clock.substr(2, 2)) + ":" + std::string(clock.substr(4, 2));
  return true;
}

}  // namespace

int RecordingName::startHour() const {
  if (startTime.size() < 2) return -1;
  return (startTime[0] - '0') * 10 + (startTime[1] - '0');
}

int ParseName(std::string_view name, RecordingName* out) {
  if (!out || name.empty()) return 0;
  *out = RecordingName{};
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t dash = name.find('-', from);
    parts.push_back(name.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
    if (dash == std::string_view::npos) break;
    from = dash + 1;
  }
  if (parts.size() > 5) return 0;
  for (auto p : parts)
    if (p.size() > RecordingName::kPartMax) return 0;
  out->address = std::string(parts[0]);
  if (parts.size() < 3 || parts[2].size() >= 2) return 0;
  out->channel = std::string(parts[2]);
  if (parts[1].size() > RecordingName::kPortMax) return 0;
  out->port = std::string(parts[1]);
  if (parts.size() < 4 || !parseStamp(parts[3], &out->startYear, &out->startMonth, &out->startDay, &out->startTime))
    return 0;
  if (parts.size() < 5) return 0;
  const auto dot = parts[4].find('.');
  if (dot == std::string_view::npos) return 0;
  return parseStamp(parts[4].substr(0, dot), &out->endYear, &out->endMonth, &out->endDay, &out->endTime) ? 1 : 0;
}

std::string_view fileNameOf(std::string_view path) {
  const auto at = path.find_last_of("\\/");
  return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string_view folderOf(std::string_view path) {
  const auto at = path.find_last_of("\\/");
  return at == std::string_view::npos ? std::string_view{} : path.substr(0, at + 1);
}

std::int64_t startTimeOfPath(std::string_view path) {
  const std::string_view name = fileNameOf(path);
  std::size_t at = 0;
  for (int dashes = 0; dashes < 3; ++dashes) {
    at = name.find('-', at);
    if (at == std::string_view::npos) return -1;
    ++at;
  }
  const std::string_view s = name.substr(at);
  if (s.size() < 15 || s[8] != '_' || !allDigits(s.substr(0, 8)) || !allDigits(s.substr(9, 6))) return -1;
  auto num = [&](std::size_t off, std::size_t n) { return std::stoi(std::string(s.substr(off, n))); };
  std::tm t{};
  t.tm_year = num(0, 4) - 1900;
  t.tm_mon = num(4, 2) - 1;
  t.tm_mday = num(6, 2);
  t.tm_hour = num(9, 2);
  t.tm_min = num(11, 2);
  t.tm_sec = num(13, 2);
  t.tm_isdst = -1;
  const std::time_t v = std::mktime(&t);
  return v == std::time_t(-1) ? -1 : std::int64_t(v);
}

bool sameChannel(std::string_view pathA, std::string_view pathB) {
  RecordingName a, b;
  ParseName(fileNameOf(pathA), &a);
  ParseName(fileNameOf(pathB), &b);
  return !a.address.empty() && !a.channel.empty() && a.address == b.address && a.channel == b.channel;
}

LocalTime localTimeOf(std::int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     local.tm_wday};
}

std::string snapshotPath(const std::string& folder, std::string_view recordingPath, std::int64_t pictureTime) {
  RecordingName n;
  ParseName(fileNameOf(recordingPath), &n);
  if (n.address.empty() || !n.hasStartDate()) return {};
  const LocalTime p = localTimeOf(pictureTime);
  char tail[64];
  std::snprintf(tail, sizeof tail, "-%04d%02d%02d_%02d%02d%02d.bmp", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  char days[32];
  std::snprintf(days, sizeof days, "\\%04d\\%02d\\%02d\\", n.startYear, n.startMonth, n.startDay);
  return folder + days + n.address + "-" + n.port + "-" + n.channel + tail;
}

}  // namespace viewer
