#pragma once
// The registry in memory: four root keys, each a tree of keys with string and number (DWORD)
// values. Key and value names compare without regard to ASCII case and keep the case they were
// created with. Subkeys enumerate in name order, values in the order they were first set.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users };
enum class [[nodiscard]] RegStatus{
    Ok,
    NotFound,   // no such key or value
    WrongType,  // the value exists with the other type
    BadName,    // an empty path where a key is needed, a name with a line break or NUL, or longer
                // than 255 characters
    IoError,    // the store's file cannot be read or written
};
enum class RegType { String, Dword };

struct RegValue {
  std::string name;  // "" is the key's default value
  RegType type = RegType::String;
  std::string text;
  std::uint32_t number = 0;
};

// "HKEY_CLASSES_ROOT" and the rest, as the store's file writes them.
std::string_view RegRootName(RegRoot root);

class RegistryTree {
 public:
  RegistryTree();
  RegistryTree(RegistryTree&&) noexcept;
  RegistryTree& operator=(RegistryTree&&) noexcept;
  ~RegistryTree();

  // Subkey paths are backslash-separated ("CLSID\{...}\InprocServer32"); "" is the root itself.
  RegStatus CreateKey(RegRoot root, std::string_view subkey);
  bool KeyExists(RegRoot root, std::string_view subkey) const;
  RegStatus DeleteKey(RegRoot root, std::string_view subkey);  // with everything below it
  // Setting a value creates its key (and the keys above it) when missing.
  RegStatus SetString(RegRoot root, std::string_view subkey, std::string_view name, std::string_view value);
  RegStatus SetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t value);
  RegStatus GetString(RegRoot root, std::string_view subkey, std::string_view name, std::string& out) const;
  RegStatus GetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t& out) const;
  RegStatus DeleteValue(RegRoot root, std::string_view subkey, std::string_view name);
  RegStatus EnumKeys(RegRoot root, std::string_view subkey, std::vector<std::string>& out) const;
  RegStatus EnumValues(RegRoot root, std::string_view subkey, std::vector<RegValue>& out) const;

  // Text form of the store's file. Lines that cannot be read are skipped.
  static RegistryTree Parse(std::string_view text);
  std::string Serialize() const;

 private:
  struct Key;
  const Key* Find(RegRoot root, std::string_view subkey, RegStatus& status) const;
  Key* Create(RegRoot root, std::string_view subkey, RegStatus& status);
  RegStatus SetValue(RegRoot root, std::string_view subkey, RegValue value);
  std::unique_ptr<Key> roots_[4];
};

}  // namespace win
