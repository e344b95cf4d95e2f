#include "manager/core/recording_name.h"

#include <vector>

namespace mgr {
namespace {

bool Digits(std::string_view s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int Number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// "YYYYMMDD_HHMMSS"
bool ParseStamp(std::string_view s, RecordingTime& t) {
  if (s.size() != 15 || s[8] != '_' || !Digits(s.substr(0, 8), 8) || !Digits(s.substr(9), 6)) return false;
  t.year = Number(s.substr(0, 4));
  t.month = Number(s.substr(4, 2));
  t.day = Number(s.substr(6, 2));
  t.hour = Number(s.substr(9, 2));
  t.minute = Number(s.substr(11, 2));
  t.second = Number(s.substr(13, 2));
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour < 24 && t.minute < 60 && t.second < 62;
}

}  // namespace

std::string EndTimeSuffix(std::time_t end) {
  std::tm tm{};
  localtime_r(&end, &tm);
  char buf[32];
  std::size_t n = std::strftime(buf, sizeof buf, "-%Y%m%d_%H%M%S", &tm);
  return std::string(buf, n);
}

std::string RecordingFileName(const std::string& base, std::time_t end, const char* extension) {
  return base + EndTimeSuffix(end) + extension;
}

std::string FolderOfPath(const std::string& path) {
  std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ParseFinalRecordingName(std::string_view name, ParsedRecordingName& out) {
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (true) {
    std::size_t dash = name.find('-', pos);
    parts.push_back(name.substr(pos, dash == std::string_view::npos ? name.npos : dash - pos));
    if (dash == std::string_view::npos) break;
    pos = dash + 1;
  }
  if (parts.size() != 5 || parts[0].empty()) return false;
  if (parts[0].find_first_of("\\/") != std::string_view::npos || parts[0] == "." || parts[0] == "..") return false;
  if (parts[1].empty() || parts[1].size() > 5 || !Digits(parts[1], parts[1].size())) return false;
  if (parts[2].size() != 1) return false;
  std::string_view last = parts[4];
  if (last.size() != 19 || last[15] != '.') return false;
  std::string_view ext = last.substr(16);
  if (ext != "avi" && ext != "idx") return false;
  ParsedRecordingName r;
  if (!ParseStamp(parts[3], r.start) || !ParseStamp(last.substr(0, 15), r.end)) return false;
  r.address = parts[0];
  r.port = parts[1];
  r.channel = parts[2];
  r.extension = ext;
  out = std::move(r);
  return true;
}

}  // namespace mgr
