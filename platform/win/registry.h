#pragma once
// The registry store: the stand-in for the Windows registry, one text file holding the four root
// keys (see RegistryTree). Every read sees the file's current content (parsed once while it is
// unchanged); every change is a locked read-modify-write that replaces the file atomically, so
// several processes can share one store.
#include <functional>
#include <string>

#include "win/registry_tree.h"

namespace win {

class Registry {
 public:
  // The store named by DefaultPath().
  Registry();
  explicit Registry(std::string file);

  // $ZPT_REGISTRY_FILE when set, else the file that "File" of section "Registry" in
  // Registry.ini of the program folder names (relative to that folder), else "Registry.reg" in
  // the program folder.
  static std::string DefaultPath();
  const std::string& path() const { return file_; }

  RegStatus CreateKey(RegRoot root, std::string_view subkey);
  bool KeyExists(RegRoot root, std::string_view subkey) const;
  RegStatus DeleteKey(RegRoot root, std::string_view subkey);
  RegStatus SetString(RegRoot root, std::string_view subkey, std::string_view name, std::string_view value);
  RegStatus SetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t value);
  RegStatus GetString(RegRoot root, std::string_view subkey, std::string_view name, std::string& out) const;
  RegStatus GetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t& out) const;
  RegStatus DeleteValue(RegRoot root, std::string_view subkey, std::string_view name);
  RegStatus EnumKeys(RegRoot root, std::string_view subkey, std::vector<std::string>& out) const;
  RegStatus EnumValues(RegRoot root, std::string_view subkey, std::vector<RegValue>& out) const;

  // Several changes in one locked write: edit gets the current tree; the file is written when
  // it returns Ok, left as it was otherwise. IoError when the file cannot be read or written.
  RegStatus Edit(const std::function<RegStatus(RegistryTree&)>& edit);
  // The current content, for several reads of one consistent state.
  std::shared_ptr<const RegistryTree> Snapshot() const;

 private:
  std::string file_;
};

}  // namespace win
