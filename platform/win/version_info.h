#pragma once
// Version information of a deliverable: the stand-in for a Windows version resource. The build
// writes it into each program and library (cmake zpt_version_info); this reads it back from the
// file, without loading it, for About boxes.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace win {

// Owner and type of the ELF note that carries the values.
inline constexpr std::string_view kVersionNoteOwner = "ZPT";
inline constexpr std::uint32_t kVersionNoteType = 0x5a505631;

class VersionInfo {
 public:
  // Reads the values of an ELF file. False when the file cannot be read, is not ELF, carries no
  // version note or the note has no translation.
  [[nodiscard]] bool OpenFile(const std::string& path);
  // The same for a module loaded in this process, named by its file name ("libTOPQM.so") or its
  // full path; the main program counts too. False when no such module is loaded.
  [[nodiscard]] bool OpenLoaded(std::string_view module);
  // From the note's description bytes (tests, fuzzing).
  [[nodiscard]] bool OpenDescription(std::string_view desc);
  void Close();
  bool IsOpen() const { return open_; }
  // Full path of the file read ("" for OpenDescription).
  const std::string& path() const { return path_; }

  // Language in the high half, code page in the low half: 0x040904B0 for US English, Unicode.
  std::uint32_t translation() const { return translation_; }
  // The value of a key ("FileVersion", "CompanyName", ...; case does not matter), for the
  // stored translation or the one given when non-zero; "" when not open, missing, or the
  // translation differs.
  std::string Query(std::string_view key, std::uint32_t translation = 0) const;

  std::string CompanyName() const { return Query("CompanyName"); }
  std::string FileDescription() const { return Query("FileDescription"); }
  std::string FileVersion() const { return Query("FileVersion"); }
  std::string InternalName() const { return Query("InternalName"); }
  std::string LegalCopyright() const { return Query("LegalCopyright"); }
  std::string OriginalFileName() const { return Query("OriginalFileName"); }
  std::string ProductName() const { return Query("ProductName"); }
  std::string ProductVersion() const { return Query("ProductVersion"); }

  // The four numbers of FileVersion / ProductVersion ("4.1.2.3" or "4, 1, 2, 3"); false when
  // the value is not of that form.
  [[nodiscard]] bool FileVersionNumbers(std::array<std::uint16_t, 4>& parts) const;
  [[nodiscard]] bool ProductVersionNumbers(std::array<std::uint16_t, 4>& parts) const;

 private:
  bool open_ = false;
  std::string path_;
  std::uint32_t translation_ = 0;
  std::map<std::string, std::string> values_;  // folded key -> value
};

// Full path of a module loaded in this process, named by its file name or path (the main
// program counts too); "" when no such module is loaded.
std::string LoadedModulePath(std::string_view module);

// Four numbers separated by "." or ",", blanks allowed around them.
[[nodiscard]] bool ParseVersionNumbers(std::string_view text, std::array<std::uint16_t, 4>& parts);

}  // namespace win
