#include "password_store.h"

#include <cstring>

#include "adapter_address.h"
#include "password_digest.h"
#include "password_file.h"
#include "secure_settings.h"

namespace zptsecure {
namespace {

std::string textOf(const char* p) { return p ? std::string(p) : std::string(); }  // null is length 0

int flagOf(const std::string& value) { return !value.empty() && value[0] != ' '; }

}  // namespace

PasswordStore::PasswordStore(AdapterReader reader)
    : reader_(reader ? std::move(reader) : [](const std::string& named) { return adapterAddress(named); }),
      fixedText_(kDefaultFixedText) {}

int PasswordStore::init(const char* folder) {
  folder_ = textOf(folder);
  const SecureSettings settings = readSecureSettings(folder_);
  adapterSetting_ = settings.adapter;
  fixedText_ = settings.fixedText;
  digest_ = readPasswordValue(folder_);
  enabled_ = flagOf(digest_);
  return 1;
}

std::optional<std::string> PasswordStore::digestOf(const std::string& password) const {
  const auto adapter = reader_(adapterSetting_);
  if (!adapter) return std::nullopt;
  const auto text = digestText(password, *adapter, fixedText_);
  if (!text) return std::nullopt;
  return md5Hex(*text);
}

bool PasswordStore::save(const std::string& digest, int enabled) {
  // Memory follows the file: a failed write keeps the old password and flag in force.
  if (!writePasswordValue(folder_, digest)) return false;
  digest_ = digest;
  enabled_ = enabled;
  return true;
}

int PasswordStore::enable(int on) {
  const int flag = on ? 1 : 0;
  save(flag ? digest_ : std::string(), flag);
  return enabled_;
}

int PasswordStore::isAdmin(const char* password) const {
  const std::string p = textOf(password);
  if (!validLength(p.size())) return kBadLength;
  const auto digest = digestOf(p);
  return digest && !digest_.empty() && *digest == digest_ ? 1 : 0;
}

int PasswordStore::write(const char* password, const char* confirmation) {
  const std::string p = textOf(password), c = textOf(confirmation);
  if (!validLength(p.size()) && !validLength(c.size())) return kBadLength;
  if (p != c) return 0;
  const auto digest = digestOf(p);
  if (!digest) return 0;
  return save(*digest, enabled_) ? 1 : 0;
}

int PasswordStore::hasAdapter() const { return reader_(adapterSetting_) ? 1 : 0; }

}  // namespace zptsecure
