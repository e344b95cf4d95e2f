#pragma once
// Text rules shared by the profile parser: ASCII case folding, blank trimming, line splitting and
// turning the bytes of a file into UTF-8.
#include <string>
#include <string_view>

namespace win {

// Profile names compare without regard to ASCII case (as the Windows profile calls do); other
// bytes, such as UTF-8 sequences, compare exactly.
char ProfileFoldChar(char c);
std::string ProfileFold(std::string_view s);
bool ProfileNamesEqual(std::string_view a, std::string_view b);

// Hash and equality for containers keyed by profile names; both take string views, so lookups
// need no folded copy of the name.
struct ProfileNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const;
};
struct ProfileNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return ProfileNamesEqual(a, b); }
};

// Blanks: space, tab, vertical tab, form feed and Ctrl-Z.
bool IsProfileBlank(char c);
std::string_view TrimProfileBlanks(std::string_view s);
std::string_view TrimProfileTrailingBlanks(std::string_view s);

// The file's text as UTF-8: a UTF-8 byte-order mark is removed (and reported in bom so that a
// rewrite keeps it); UTF-16 files with a byte-order mark are converted.
std::string DecodeProfileText(std::string_view bytes, std::string* bom);

// Longest prefix of s of at most limit bytes that does not end inside a UTF-8 sequence.
std::size_t Utf8SafePrefix(std::string_view s, std::size_t limit);

}  // namespace win
