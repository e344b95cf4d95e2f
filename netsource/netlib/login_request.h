#pragma once
// "LOGI" payload: stream flags, channel, user, credential block and the optional relay alias.
#include <cstddef>
#include <cstdint>

#include "credential/credential_block.h"

namespace netlib {

inline constexpr std::size_t kLoginPayloadSize = 50;
inline constexpr std::size_t kLoginPayloadWithAliasSize = 82;
inline constexpr std::size_t kUserFieldSize = 16;
inline constexpr std::size_t kAliasFieldSize = 32;

namespace stream_flag {
inline constexpr std::uint8_t kVideo = 0x01;
inline constexpr std::uint8_t kAudio = 0x02;
inline constexpr std::uint8_t kTalkBack = 0x04;
inline constexpr std::uint8_t kAll = 0x3F;  // bits 0-5; 6-7 stay zero
}  // namespace stream_flag

struct LoginRequest {
  std::uint8_t streamFlags = 0;
  std::uint8_t channel = 1;
  char user[kUserFieldSize] = {};
  credential::Block credential{};
  bool hasAlias = false;
  char relayAlias[kAliasFieldSize] = {};
};

// Writes the payload (50 bytes, 82 with alias); the channel is sent as 1 unless 1..4.
// Returns the length written, 0 when out is too small.
std::size_t writeLoginRequest(const LoginRequest& login, std::uint8_t* out, std::size_t capacity);

// Reads a received payload of 50 or more bytes (alias when 82 or more). Texts are cut at their
// field's last byte so they are always terminated. False when the payload is too short.
bool readLoginRequest(const std::uint8_t* payload, std::size_t length, LoginRequest& out);

}  // namespace netlib
