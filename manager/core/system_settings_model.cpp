#include "manager/core/system_settings_model.h"

#include <cstdlib>

#include "manager/core/language_table.h"

namespace mgr {
namespace {

PageMessage Box(int number, const char* defaultText, int focusId) {
  return {number, GetLangText(number, defaultText), focusId};
}

constexpr int kPasswordEdit = 1172, kConfirmEdit = 1175;

}  // namespace

PasswordApplyResult ApplyPasswordPage(bool enabled, const std::string& password, const std::string& confirmation,
                                      const SecureFunctions& store) {
  if (!store.Complete()) return {0, {0, "The password store is not there.", kPasswordEdit}};
  const std::string pw = password.substr(0, 64), confirm = confirmation.substr(0, 64);
  if (!enabled) {
    store.EnablePasswd(0);
    if (store.IsEnablePasswd() != 0)
      return {0,
              {0, "The password protection could not be switched off: its file could not be written.", kPasswordEdit}};
    return {1, {}};
  }
  if (pw.empty()) return {0, Box(109, "Input Password In Blank", kPasswordEdit)};
  if (pw.size() > 12) return {0, Box(110, "Max. Password Length is 12", kPasswordEdit)};
  if (confirm.empty()) return {0, Box(109, "Input Confirm-password In Blank", kConfirmEdit)};
  if (confirm != pw) return {0, Box(119, "Your Password does not match.", kPasswordEdit)};
  const int written = store.WritePasswd(pw.c_str(), confirm.c_str());
  if (written == 0) return {0, Box(121, "Confirmed Password denied, try again!!", kPasswordEdit)};
  if (written == 11) return {0, Box(112, "Your Password must be 4 ~ 12 characters, try again!!", kPasswordEdit)};
  store.EnablePasswd(1);
  if (store.IsEnablePasswd() != 1)
    return {0, {0, "The password protection could not be switched on: its file could not be written.", kPasswordEdit}};
  return {1, {}};
}

std::string NormaliseFolderText(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\\', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    const auto first = part.find_first_not_of(' ');
    part = first == std::string::npos ? std::string() : part.substr(first, part.find_last_not_of(' ') - first + 1);
    if (!part.empty()) out += (out.empty() ? "" : "\\") + part;
    start = end + 1;
  }
  return out;
}

std::string SaveFolderExample(const std::string& normalised) {
  return normalised.empty() ? "2005\\12\\06\\_FILENAME_.avi" : normalised + "\\2005\\12\\06\\_FILENAME_.avi";
}

FolderCheck CheckNewSaveFolder(const std::string& text) {
  constexpr int kEdit = 1088;
  FolderCheck c;
  if (NormaliseFolderText(text).empty()) {
    c.box = Box(540, "New Folder is empty...", kEdit);
    return c;
  }
  if (text.size() >= 260) {
    c.box = Box(541, "Failed to update the request...\r\nThe new folder name is too long.", kEdit);
    c.selectText = true;
    return c;
  }
  if (text.find_first_of("\t\n\"*/:<>?|") != std::string::npos) {
    c.box = {542,
             GetLangText(542, "Can not use the following characters as a file name :") +
                 std::string("\n\n        /:*?\"<>|"),
             kEdit};
    c.selectText = true;
    return c;
  }
  const std::string folder = NormaliseFolderText(text);
  // Every part: a leading or ending dot is refused, so "." and ".." never name a folder.
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t end = folder.find('\\', start);
    if (end == std::string::npos) end = folder.size();
    const std::string part = folder.substr(start, end - start);
    if (!part.empty() && (part.front() == '.' || part.back() == '.')) {
      c.box = Box(545, "Leading or Ending DOT(.) is NOT allowed ignoring blanks", kEdit);
      return c;
    }
    start = end + 1;
  }
  c.folder = folder;
  return c;
}

int BaudIndexOf(const std::string& typed) {
  if (typed.empty() || typed.size() > 6) return -1;
  for (char ch : typed)
    if (ch < '0' || ch > '9') return -1;
  const unsigned long rate = std::strtoul(typed.c_str(), nullptr, 10);
  for (std::size_t i = 0; i < kBaudRates.size(); ++i)
    if (kBaudRates[i] == rate) return static_cast<int>(i);
  return -1;
}

SerialPortSettings SettingsOf(const SerialChoice& c) {
  SerialPortSettings s;
  s.port = static_cast<std::uint8_t>(c.portIndex >= 0 && c.portIndex <= 8 ? c.portIndex + 1 : 1);
  s.byteSize = kByteSizes[c.byteSizeIndex >= 0 && c.byteSizeIndex < 4 ? static_cast<std::size_t>(c.byteSizeIndex) : 3];
  s.parity = c.parity;
  s.stopBits = c.stopBits;
  s.baudRate = kBaudRates[c.baudIndex >= 0 && c.baudIndex < 6 ? static_cast<std::size_t>(c.baudIndex) : 1];
  return s;
}

int SerialPortSelection(int savedIndex) { return savedIndex >= 0 && savedIndex <= 8 ? savedIndex : -1; }

}  // namespace mgr
