#pragma once
// The administrator password store behind the six exports: state, checks and file updates.
// Results: 1 yes / done, 0 no / failed, 11 a length outside 4 to 12 characters.
#include <functional>
#include <optional>
#include <string>

namespace zptsecure {

inline constexpr int kBadLength = 11;

class PasswordStore {
 public:
  // Reads the adapter address for the settings in force; the default reads sysfs.
  using AdapterReader = std::function<std::optional<std::string>(const std::string& named)>;
  explicit PasswordStore(AdapterReader reader = {});

  int init(const char* folder);
  int isEnabled() const { return enabled_; }
  int enable(int on);
  int isAdmin(const char* password) const;
  int write(const char* password, const char* confirmation);
  int hasAdapter() const;

 private:
  std::optional<std::string> digestOf(const std::string& password) const;
  bool save(const std::string& digest, int enabled);

  AdapterReader reader_;
  std::string folder_;
  std::string digest_;
  int enabled_ = 0;
  std::string adapterSetting_;
  std::string fixedText_;
};

}  // namespace zptsecure
