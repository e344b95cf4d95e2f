#include "viewerctrl/hex_text.h"

#include "credential/hex_text.h"

namespace zpt {

int HexTextToBytes(const char* text, std::uint8_t* buffer, int count) {
  if (count < 0) return -1;
  // An odd last character has no pair and is left unread.
  const int bytes = count / 2;
  return credential::hexToBytes(text, std::size_t(bytes) * 2, buffer, std::size_t(bytes));
}

}  // namespace zpt
