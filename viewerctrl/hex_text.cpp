#include "viewerctrl/hex_text.h"

namespace zpt {

namespace {
int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

int HexTextToBytes(const char* text, std::uint8_t* buffer, int count) {
    if (!text || !buffer || count < 0) return -1;
    const int bytes = count / 2;
    for (int i = 0; i < bytes; ++i) {
        const int hi = nibble(text[2 * i]);
        if (hi < 0) return -1;
        const int lo = nibble(text[2 * i + 1]);  // a terminator here is not a digit
        if (lo < 0) return -1;
        buffer[i] = std::uint8_t(hi << 4 | lo);
    }
    return bytes;
}

}  // namespace zpt
