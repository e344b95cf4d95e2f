#include <cstring>
#include <new>

#include "codec/h264_kit.h"

struct HiDeinterlacer {
  uint32_t width;
  uint32_t fieldHeight;
  uint32_t yStride;
  uint32_t uvStride;
  bool haveFirst;
};

namespace {

// Copies the rows of one field plane into every other row of the frame plane.
void weave(const uint8_t* src, uint32_t srcStride, uint32_t rows, uint32_t bytes, uint8_t* dst, uint32_t dstStride,
           uint32_t parity) {
  for (uint32_t r = 0; r < rows; ++r) std::memcpy(dst + (2 * r + parity) * dstStride, src + r * srcStride, bytes);
}

}  // namespace

extern "C" int32_t HI_InitDeinterlace(HiDeinterlaceHandle* out, uint32_t width, uint32_t fieldHeight, uint32_t yStride,
                                      uint32_t uvStride) {
  if (!out) return -1;
  *out = nullptr;
  if (width < 2 || width % 2 || fieldHeight < 2 || fieldHeight % 2 || width > 4096 || fieldHeight > 2048 ||
      yStride < width || uvStride < width / 2)
    return -2;
  *out = new (std::nothrow) HiDeinterlacer{width, fieldHeight, yStride, uvStride, false};
  return *out ? 0 : -3;
}

extern "C" int32_t HI_Deinterlace(HiDeinterlaceHandle h, const Hi264Picture* field, uint8_t* y, uint8_t* u,
                                  uint8_t* v) {
  if (!h || !field || !y || !u || !v || !field->y || !field->u || !field->v) return -1;
  if (field->width != h->width || field->height != h->fieldHeight) return -2;
  if (field->fieldIndicator != HI264_FIRST_FIELD && field->fieldIndicator != HI264_LAST_FIELD) return -3;
  const uint32_t parity = field->fieldIndicator == HI264_FIRST_FIELD ? 0 : 1;
  const uint32_t cw = h->width / 2;
  weave(field->y, field->yStride, h->fieldHeight, h->width, y, h->width, parity);
  weave(field->u, field->uvStride, h->fieldHeight / 2, cw, u, cw, parity);
  weave(field->v, field->uvStride, h->fieldHeight / 2, cw, v, cw, parity);
  if (parity == 0) {
    h->haveFirst = true;
    return 0;
  }
  const bool complete = h->haveFirst;
  h->haveFirst = false;
  return complete ? 1 : 0;
}

extern "C" void HI_ReleaseDeinterlace(HiDeinterlaceHandle h) { delete h; }
