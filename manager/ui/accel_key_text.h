#pragma once
// The shortcut text of one accelerator entry, as a menu shows it after a tab: "Ctrl+", "Shift+",
// "Alt+" for its flags, then the key's name (virtual keys) or the character itself.
#include <cstdint>
#include <string>

namespace mgr {

// Accelerator flags (the Windows values).
constexpr std::uint8_t FVIRTKEY = 0x01;
constexpr std::uint8_t FSHIFT = 0x04;
constexpr std::uint8_t FCONTROL = 0x08;
constexpr std::uint8_t FALT = 0x10;

struct Accel {
  std::uint8_t fVirt = 0;
  std::uint16_t key = 0;  // virtual key with FVIRTKEY, else a character
  std::uint16_t cmd = 0;
};

class CAccelKeyText {
 public:
  explicit CAccelKeyText(const Accel& accel) : accel_(accel) {}
  const Accel& accel() const { return accel_; }
  // Empty when there is nothing to show (no flags and the Escape character, or a key without a
  // name). A key name is at most 63 characters.
  std::string Text() const;

 private:
  Accel accel_;
};

}  // namespace mgr
