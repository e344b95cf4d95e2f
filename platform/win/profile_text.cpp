#include "win/profile_text.h"

#include <cstdint>

namespace win {

char ProfileFoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ProfileFold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ProfileFoldChar(c);
  return out;
}

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ProfileFoldChar(a[i]) != ProfileFoldChar(b[i])) return false;
  }
  return true;
}

std::size_t ProfileNameHash::operator()(std::string_view s) const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the folded bytes
  for (const char c : s) {
    h ^= static_cast<unsigned char>(ProfileFoldChar(c));
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

bool IsProfileBlank(char c) {
  // Ctrl-Z ends old DOS text files and counts as a blank, as in the Windows profile reader.
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view TrimProfileBlanks(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && IsProfileBlank(s[b])) ++b;
  return TrimProfileTrailingBlanks(s.substr(b));
}

std::string_view TrimProfileTrailingBlanks(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && IsProfileBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    std::uint32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size() && unit(i) >= 0xDC00 && unit(i) <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (unit(i) - 0xDC00);
        i += 2;
      } else {
        u = kReplacement;
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      u = kReplacement;
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace

std::string DecodeProfileText(std::string_view bytes, std::string* bom) {
  if (bom) bom->clear();
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    if (bom) *bom = "\xEF\xBB\xBF";
    return std::string(bytes.substr(3));
  }
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
  return std::string(bytes);
}

std::size_t Utf8SafePrefix(std::string_view s, std::size_t limit) {
  if (limit >= s.size()) return s.size();
  std::size_t end = limit;
  // Step back over continuation bytes to the start of the sequence that the cut would split.
  std::size_t back = 0;
  while (end > 0 && back < 3 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) {
    --end;
    ++back;
  }
  if (back > 0 || (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) return end;
  return limit;
}

}  // namespace win
