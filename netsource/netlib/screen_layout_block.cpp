#include "netsource/netlib/screen_layout_block.h"

#include "netsource/netlib/byte_order.h"

namespace netlib {

void writeScreenLayout(const ScreenLayoutBlock& layout, std::uint8_t* out) {
    writeU32(out, layout.p1);
    writeU32(out + 4, layout.p2);
    writeU32(out + 8, layout.p3);
    writeU32(out + 12, layout.p4);
    writeU32(out + 16, layout.scale);
    out[20] = layout.pip;
}

ScreenLayoutBlock readScreenLayout(const std::uint8_t* in) {
    ScreenLayoutBlock l;
    l.p1 = readU32(in);
    l.p2 = readU32(in + 4);
    l.p3 = readU32(in + 8);
    l.p4 = readU32(in + 12);
    l.scale = readU32(in + 16);
    l.pip = in[20];
    return l;
}

}  // namespace netlib
