// PictureConverter (declared in video_decoder.h): plane copies where the layout already fits,
// libswscale for the rest.
#include "codec/video_decoder.h"

#include <cstring>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace codec {

namespace {

// The video-range twin of a JPEG format: the range is then passed to the scaler on its own.
AVPixelFormat withoutJpegRange(AVPixelFormat f) {
  switch (f) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    default: return f;
  }
}

void copyPlane(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, uint32_t bytes, uint32_t rows) {
  if (dstStride == srcStride && uint32_t(srcStride) == bytes) {
    std::memcpy(dst, src, size_t(bytes) * rows);
    return;
  }
  for (uint32_t r = 0; r < rows; ++r)
    std::memcpy(dst + ptrdiff_t(r) * dstStride, src + ptrdiff_t(r) * srcStride, bytes);
}

}  // namespace

struct PictureConverter::Impl {
  SwsContext* scaler = nullptr;
  ~Impl() { sws_freeContext(scaler); }
};

PictureConverter::PictureConverter() : impl_(std::make_unique<Impl>()) {}
PictureConverter::~PictureConverter() = default;

bool PictureConverter::convert(const Picture& in, PixelTarget target, uint8_t* const planes[3], const int strides[3],
                               ConvertOptions options) {
  if (in.width == 0 || in.height == 0 || in.pixelFormat < 0 || !planes[0]) return false;
  const bool copyAsIs =
      target == PixelTarget::I420 && in.layout == PixelLayout::Yuv420 && (!in.fullRange || options.keepFullRange);
  if (copyAsIs) {
    if (!planes[1] || !planes[2]) return false;
    const uint32_t cw = (in.width + 1) / 2, ch = (in.height + 1) / 2;
    copyPlane(planes[0], strides[0], in.plane[0], in.stride[0], in.width, in.height);
    copyPlane(planes[1], strides[1], in.plane[1], in.stride[1], cw, ch);
    copyPlane(planes[2], strides[2], in.plane[2], in.stride[2], cw, ch);
    return true;
  }
  const auto source = withoutJpegRange(AVPixelFormat(in.pixelFormat));
  const AVPixelFormat dest = target == PixelTarget::Bgrx ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
  const int w = int(in.width), h = int(in.height);
  impl_->scaler = sws_getCachedContext(impl_->scaler, w, h, source, w, h, dest,
                                       options.smooth ? SWS_BILINEAR : SWS_POINT, nullptr, nullptr, nullptr);
  if (!impl_->scaler) return false;
  const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
  sws_setColorspaceDetails(impl_->scaler, coefficients, in.fullRange ? 1 : 0, coefficients, 0, 0, 1 << 16, 1 << 16);
  uint8_t* dst[4] = {planes[0], target == PixelTarget::I420 ? planes[1] : nullptr,
                     target == PixelTarget::I420 ? planes[2] : nullptr, nullptr};
  int dstStride[4] = {strides[0], target == PixelTarget::I420 ? strides[1] : 0,
                      target == PixelTarget::I420 ? strides[2] : 0, 0};
  const uint8_t* const src[4] = {in.plane[0], in.plane[1], in.plane[2], nullptr};
  const int srcStride[4] = {in.stride[0], in.stride[1], in.stride[2], 0};
  return sws_scale(impl_->scaler, src, srcStride, 0, h, dst, dstStride) > 0;
}

}  // namespace codec
