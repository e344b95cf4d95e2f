#pragma once
// The version values of one module, read for About boxes: the build's version note stands in
// for the module's version resource.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "win/version_info.h"

namespace win {

class CFileVersionInfo {
 public:
  CFileVersionInfo() = default;
  ~CFileVersionInfo() { Close(); }

  // A module loaded in this process, by its Windows file name ("TOPQM.dll"), its file name
  // ("libTOPQM.so") or its path; a path of a module that is not loaded is read from the file.
  // When path is given (size > 0) it receives the module's full path once the module is
  // found, cut to size - 1 characters and always terminated ("" when it is not found). False
  // when the module cannot be found or has no version information or no translation.
  [[nodiscard]] bool Open(const char* module, char* path = nullptr, std::size_t size = 0);
  // The module the registry store names for the class ("{...}", as com::guidToString writes
  // it): the default value of "CLSID\{...}\InprocServer32" under the classes root goes to
  // path (same cut), then it is opened as above.
  [[nodiscard]] bool OpenByClsid(std::string_view clsid, char* path = nullptr, std::size_t size = 0);
  void Close();
  bool IsOpen() const { return info_.IsOpen(); }

  // The first translation: language in the high half, code page in the low half (0x040904B0
  // for US English, Unicode); 0 when nothing is open.
  std::uint32_t translation() const { return translation_; }
  // The string value of a key for the stored translation, or the one given when non-zero; ""
  // when nothing is open or the value is missing.
  std::string QueryValue(const char* key, std::uint32_t language = 0) const;

  std::string GetFileVersion() const { return QueryValue("FileVersion"); }
  std::string GetFileDescription() const { return QueryValue("FileDescription"); }
  std::string GetInternalName() const { return QueryValue("InternalName"); }
  std::string GetOriginalFileName() const { return QueryValue("OriginalFileName"); }
  std::string GetProductName() const { return QueryValue("ProductName"); }
  std::string GetProductVersion() const { return QueryValue("ProductVersion"); }
  std::string GetCompanyName() const { return QueryValue("CompanyName"); }
  std::string GetLegalCopyright() const { return QueryValue("LegalCopyright"); }

 private:
  VersionInfo info_;
  std::uint32_t translation_ = 0;
};

// "CLSID\{...}\InprocServer32" of the classes root: the registered module of a class ("{...}"),
// "" when none.
std::string RegisteredModulePath(std::string_view clsid);

}  // namespace win
