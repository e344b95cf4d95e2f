#include "netsource/netlib/screen_layout_block.h"

#include "bytes/little_endian.h"

namespace netlib {

void writeScreenLayout(const ScreenLayoutBlock& layout, std::uint8_t* out) {
  bytes::store32(out, layout.p1);
  bytes::store32(out + 4, layout.p2);
  bytes::store32(out + 8, layout.p3);
  bytes::store32(out + 12, layout.p4);
  bytes::store32(out + 16, layout.scale);
  out[20] = layout.pip;
}

ScreenLayoutBlock readScreenLayout(const std::uint8_t* in) {
  ScreenLayoutBlock l;
  l.p1 = bytes::load32(in);
  l.p2 = bytes::load32(in + 4);
  l.p3 = bytes::load32(in + 8);
  l.p4 = bytes::load32(in + 12);
  l.scale = bytes::load32(in + 16);
  l.pip = in[20];
  return l;
}

}  // namespace netlib
