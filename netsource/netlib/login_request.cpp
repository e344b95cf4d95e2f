#include "netsource/netlib/login_request.h"

#include <cstring>

namespace netlib {

std::size_t writeLoginRequest(const LoginRequest& login, std::uint8_t* out, std::size_t capacity) {
  const std::size_t size = login.hasAlias ? kLoginPayloadWithAliasSize : kLoginPayloadSize;
  if (capacity < size) return 0;
  std::memset(out, 0, size);
  out[0] = login.streamFlags & stream_flag::kAll;
  out[1] = (login.channel >= 1 && login.channel <= 4) ? login.channel : 1;
  std::memcpy(out + 2, login.user, kUserFieldSize);
  out[2 + kUserFieldSize - 1] = 0;
  std::memcpy(out + 18, login.credential.data(), credential::kBlockSize);
  if (login.hasAlias) {
    std::memcpy(out + 50, login.relayAlias, kAliasFieldSize);
    out[50 + kAliasFieldSize - 1] = 0;
  }
  return size;
}

bool readLoginRequest(const std::uint8_t* payload, std::size_t length, LoginRequest& out) {
  if (payload == nullptr || length < kLoginPayloadSize) return false;
  out = LoginRequest{};
  out.streamFlags = payload[0];
  out.channel = payload[1];
  std::memcpy(out.user, payload + 2, kUserFieldSize);
  out.user[kUserFieldSize - 1] = 0;
  std::memcpy(out.credential.data(), payload + 18, credential::kBlockSize);
  if (length >= kLoginPayloadWithAliasSize) {
    out.hasAlias = true;
    std::memcpy(out.relayAlias, payload + 50, kAliasFieldSize);
    out.relayAlias[kAliasFieldSize - 1] = 0;
  }
  return true;
}

}  // namespace netlib
