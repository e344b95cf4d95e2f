#pragma once
// Four-character codes: four ASCII bytes in reading order, handled as their little-endian
// uint32 value ("CTRL" is 0x4C525443).
#include <cstdint>
#include <string>

#include "bytes/little_endian.h"

namespace netlib {

using bytes::FourCC;
using bytes::fourcc;

inline FourCC readFourCC(const std::uint8_t* p) { return bytes::load32(p); }
inline void writeFourCC(std::uint8_t* p, FourCC code) { bytes::store32(p, code); }

// The four characters as text; bytes outside printable ASCII become '.'.
inline std::string fourccText(FourCC code) {
  std::string s(4, '.');
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(code >> (8 * i));
    if (c >= 0x20 && c < 0x7F) s[static_cast<std::size_t>(i)] = c;
  }
  return s;
}

// Fourcc of a text of at most four characters, padded with NUL bytes.
inline FourCC fourccOf(const char* text) {
  std::uint8_t b[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4 && text != nullptr && text[i] != '\0'; ++i) {
    b[i] = static_cast<std::uint8_t>(text[i]);
  }
  return bytes::load32(b);
}

namespace tag {
inline constexpr FourCC kCtrl = fourcc("CTRL");
inline constexpr FourCC kVide = fourcc("VIDE");
inline constexpr FourCC kAudi = fourcc("AUDI");

inline constexpr FourCC kLogi = fourcc("LOGI");
inline constexpr FourCC kLogo = fourcc("LOGO");
inline constexpr FourCC kAck = fourcc("ACK_");
inline constexpr FourCC kSfps = fourcc("SFPS");
inline constexpr FourCC kDout = fourcc("DOUT");
inline constexpr FourCC kVbit = fourcc("VBIT");
inline constexpr FourCC kVres = fourcc("VRES");
inline constexpr FourCC kVenc = fourcc("VENC");
inline constexpr FourCC kVfrm = fourcc("VFRM");
inline constexpr FourCC kVgrs = fourcc("VGRS");
inline constexpr FourCC kPctl = fourcc("PCTL");
inline constexpr FourCC kAset = fourcc("ASET");
inline constexpr FourCC kSwst = fourcc("SWST");
inline constexpr FourCC kWset = fourcc("WSET");

inline constexpr FourCC kLsuc = fourcc("LSUC");
inline constexpr FourCC kLfai = fourcc("LFAI");
inline constexpr FourCC kStyp = fourcc("STYP");
inline constexpr FourCC kEvnt = fourcc("EVNT");
inline constexpr FourCC kEvbe = fourcc("EVBE");
inline constexpr FourCC kEven = fourcc("EVEN");
inline constexpr FourCC kSeri = fourcc("SERI");

inline constexpr FourCC kOvmx = fourcc("OVMX");
inline constexpr FourCC kAuth = fourcc("AUTH");
inline constexpr FourCC kK79m = fourcc("K79M");
inline constexpr FourCC kP232 = fourcc("P232");
inline constexpr FourCC kP485 = fourcc("P485");
}  // namespace tag

}  // namespace netlib
