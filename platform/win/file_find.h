// Directory listing with a wildcard on names (FindFirstFile / FindNextFile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/error.h"

namespace win {

constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

struct FindData {
  std::string name;               // file name only
  std::uint64_t size = 0;         // full 64-bit size; 0 for folders
  std::uint32_t attributes = 0;   // FILE_ATTRIBUTE_DIRECTORY exactly for a folder
  std::int64_t lastWriteSec = 0;  // seconds since 1970 (UTC)
  std::int32_t lastWriteNsec = 0;
  bool isDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  // Last write as a Windows FILETIME (100 ns units since 1601).
  std::uint64_t lastWriteFileTime() const;
};

// Windows name matching: '*' any run, '?' one character, letters compared
// without case; "*.*" matches every name, also names without a dot.
bool wildcardMatch(const std::string& pattern, const std::string& name);

// Lists the entries of the pattern's folder whose names match its last part
// ("D:\save\2026\*.avi"), sorted by name without case. "." and ".." are never
// listed. ERROR_PATH_NOT_FOUND when the folder is missing, ERROR_FILE_NOT_FOUND
// when nothing matches.
[[nodiscard]] ErrorCode findFiles(const std::string& pattern, std::vector<FindData>& out);

// As findFiles, but only the names and the folder attribute, as the folder's entries tell them
// (size and times stay 0; a link or an entry of unknown type is looked at): for a listing that
// reads only a few of the files it finds, or many of them at once from several threads.
[[nodiscard]] ErrorCode findNames(const std::string& pattern, std::vector<FindData>& out);

// Attributes of one path (GetFileAttributes); INVALID_FILE_ATTRIBUTES when it
// cannot be read, with the reason in *error.
std::uint32_t getFileAttributes(const std::string& path, ErrorCode* error = nullptr);

}  // namespace win
