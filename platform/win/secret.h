#pragma once
// Protected secrets: the stand-in for Windows per-user data protection. Secrets are sealed with
// AES-256-GCM under a random 32-byte key kept in a file that only the user can read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class [[nodiscard]] SecretStatus{
    Ok,
    NotOurs,  // not a protected blob at all (e.g. a value stored in the older readable form)
    Damaged,  // looks like ours but does not open: altered, or sealed under another key
    NoKey,    // the key file is missing (when opening), unreadable or open to other users
    Failed,   // the key file cannot be created or the cipher failed
};

// The key file: $ZPT_SECRET_KEY_FILE when set, else "zpt/secret.key" under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config). Created 0600 (its folder 0700) at the
// first protect; a key file readable by group or others is refused.
std::string SecretKeyPath();

// Blob layout: "ZPS" 0x01, 12-byte nonce, cipher text, 16-byte tag; the four marker bytes are
// authenticated too. A blob is 32 bytes longer than its secret.
SecretStatus ProtectSecret(std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& blob);
SecretStatus UnprotectSecret(std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& plain);
// Whether the bytes carry our marker (they may still be Damaged).
bool LooksProtected(std::span<const std::uint8_t> blob);

// Text form for settings files: "zps1:" followed by the blob in base64 (no line breaks).
SecretStatus ProtectSecretText(std::string_view plain, std::string& text);
// NotOurs for any text without the prefix, so callers can take it as a legacy plain value.
SecretStatus UnprotectSecretText(std::string_view text, std::string& plain);

}  // namespace win
