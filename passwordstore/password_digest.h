#pragma once
// The stored form of the administrator password: MD5 over the password interleaved with the
// PC's adapter address and a fixed text, so a digest only matches on the PC that made it.
#include <optional>
#include <string>
#include <string_view>

namespace zptsecure {

inline constexpr std::size_t kMinPassword = 4;
inline constexpr std::size_t kMaxPassword = 12;

inline bool validLength(std::size_t n) { return n >= kMinPassword && n <= kMaxPassword; }

// The digested text for a password of valid length (nothing otherwise): with h = L / 2,
// even L: p[0:2] + A + p[2:h+1] + F + p[h+1:L]; odd L: p[0:3] + p[h+2:L] + A + F + p[3:h+2].
std::optional<std::string> digestText(std::string_view password, std::string_view adapter, std::string_view fixed);

// 32 lower-case hex digits of the MD5 of the text.
std::string md5Hex(std::string_view text);

}  // namespace zptsecure
