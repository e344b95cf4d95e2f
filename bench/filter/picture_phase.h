#pragma once
// Which devsim picture a decoded YUY2 picture is. devsim paints luma (x + y + 4 i) & 255 for its
// picture i, so the offset of luma against x + y gives i modulo 64; the vote over sample pixels
// shrugs off coding noise, the band edges and the walking block.
#include <cstddef>
#include <cstdint>

struct PicturePhase {
  int phase = -1;        // i modulo 64, -1 when unreadable
  double agreement = 0;  // share of sample pixels that voted for it
};

PicturePhase picturePhaseOfYuy2(const std::uint8_t* pixels, std::size_t length, int width, int height);
