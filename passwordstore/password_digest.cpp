#include "password_digest.h"

#include <openssl/evp.h>

namespace zptsecure {

std::optional<std::string> digestText(std::string_view p, std::string_view a, std::string_view f) {
  const std::size_t n = p.size();
  if (!validLength(n)) return std::nullopt;
  const std::size_t h = n / 2;
  std::string t;
  if (n % 2 == 0) {
    t.append(p.substr(0, 2)).append(a).append(p.substr(2, h - 1)).append(f).append(p.substr(h + 1));
  } else {
    t.append(p.substr(0, 3)).append(p.substr(h + 2)).append(a).append(f).append(p.substr(3, h - 1));
  }
  return t;
}

std::string md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < size; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace zptsecure
