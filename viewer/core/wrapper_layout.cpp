#include "wrapper_layout.h"

namespace viewer {

Box cellOf(int index) {
  switch (index) {
    case 1: return {392, 76, 713, 335};
    case 2: return {71, 335, 391, 594};
    case 3: return {392, 335, 713, 594};
    default: return {71, 76, 391, 335};
  }
}

std::array<Box, 4> selectionLinesOf(int index) {
  const Box c = cellOf(index);
  const bool right = index == 1 || index == 3;
  const int rightX = right ? 712 : 390;
  const int topWidth = index == 0 ? 319 : 320;
  const int bottomY = index == 0 ? 316 : index == 1 ? 317 : 575;
  return {Box::xywh(c.left, c.top, 1, 241), Box::xywh(c.left, c.top, topWidth, 1), Box::xywh(rightX, c.top, 1, 241),
          Box::xywh(c.left, bottomY, 319, 1)};
}

}  // namespace viewer
