#include "media/stock/picture_converter.h"

#include <cstdlib>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace media {

bool layoutOf(const MediaType& mt, PictureLayout* l) {
  if (mt.majortype != MEDIATYPE_Video) return false;
  auto v = mt.videoInfo();
  if (!v) return false;
  int w = v->bmi.width, h = std::abs(v->bmi.height);
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
  PictureLayout out;
  out.width = w;
  out.height = h;
  const GUID& s = mt.subtype;
  bool rgb = true;
  if (s == MEDIASUBTYPE_YV12) out.format = AV_PIX_FMT_YUV420P, out.swapChroma = true, rgb = false;
  else if (s == MEDIASUBTYPE_I420) out.format = AV_PIX_FMT_YUV420P, rgb = false;
  else if (s == MEDIASUBTYPE_YUY2) out.format = AV_PIX_FMT_YUYV422, rgb = false;
  else if (s == MEDIASUBTYPE_UYVY) out.format = AV_PIX_FMT_UYVY422, rgb = false;
  else if (s == MEDIASUBTYPE_RGB32) out.format = AV_PIX_FMT_BGR0;
  else if (s == MEDIASUBTYPE_RGB24) out.format = AV_PIX_FMT_BGR24;
  else if (s == MEDIASUBTYPE_RGB565) out.format = AV_PIX_FMT_RGB565LE;
  else if (s == MEDIASUBTYPE_RGB555) out.format = AV_PIX_FMT_RGB555LE;
  else return false;
  out.bottomUp = rgb && v->bmi.height > 0;
  BitmapInfoHeader b = v->bmi;
  b.height = h;
  if (!rgb && s != MEDIASUBTYPE_YV12 && s != MEDIASUBTYPE_I420) b.bitCount = 16, b.compression = 0x59555932;
  if (rgb) b.compression = BI_RGB, b.bitCount = s == MEDIASUBTYPE_RGB32 ? 32 : s == MEDIASUBTYPE_RGB24 ? 24 : 16;
  out.size =
      rgb || s == MEDIASUBTYPE_YV12 || s == MEDIASUBTYPE_I420 ? imageSize(b) : std::uint32_t(w) * std::uint32_t(h) * 2;
  *l = out;
  return true;
}

PictureConverter::~PictureConverter() {
  if (sws_) sws_freeContext(sws_);
}

bool PictureConverter::convert(const PictureLayout& in, const std::uint8_t* src, std::uint32_t srcLength, int dstWidth,
                               int dstHeight, std::uint8_t* dst, int dstStride, bool flipOut) {
  if (srcLength < in.size || dstWidth <= 0 || dstHeight <= 0) return false;
  // The context is kept by what we asked for: libswscale changes its own flags for an odd
  // width (full chroma), so its cache would build the context again for every picture.
  const Key key{in.width, in.height, in.format, dstWidth, dstHeight};
  if (!sws_ || !(key == key_)) {
    if (sws_) sws_freeContext(sws_);
    sws_ = sws_getContext(in.width, in.height, AVPixelFormat(in.format), dstWidth, dstHeight, AV_PIX_FMT_BGRA,
                          scaling_ == Scaling::Fast ? SWS_FAST_BILINEAR : SWS_BICUBIC, nullptr, nullptr, nullptr);
    key_ = key;
  }
  if (!sws_) return false;
  const std::uint8_t* planes[4] = {};
  int strides[4] = {};
  int w = in.width, h = in.height;
  auto* s = const_cast<std::uint8_t*>(src);
  switch (in.format) {
    case AV_PIX_FMT_YUV420P: {
      int cw = (w + 1) / 2, ch = (h + 1) / 2;
      planes[0] = s;
      const std::uint8_t* first = s + w * h;
      const std::uint8_t* second = first + cw * ch;
      planes[1] = in.swapChroma ? second : first;
      planes[2] = in.swapChroma ? first : second;
      strides[0] = w;
      strides[1] = strides[2] = cw;
      break;
    }
    case AV_PIX_FMT_YUYV422:
    case AV_PIX_FMT_UYVY422:
      planes[0] = s;
      strides[0] = w * 2;
      break;
    default: {
      int bytes = in.format == AV_PIX_FMT_BGR0 ? 4 : in.format == AV_PIX_FMT_BGR24 ? 3 : 2;
      int stride = ((w * bytes * 8 + 31) / 32) * 4;
      if (in.bottomUp) {
        planes[0] = s + std::ptrdiff_t(stride) * (h - 1);
        strides[0] = -stride;
      } else {
        planes[0] = s;
        strides[0] = stride;
      }
    }
  }
  std::uint8_t* out[4] = {dst};
  int outStride[4] = {dstStride};
  if (flipOut) {
    out[0] = dst + std::ptrdiff_t(dstStride) * (dstHeight - 1);
    outStride[0] = -dstStride;
  }
  sws_scale(sws_, planes, strides, 0, h, out, outStride);
  return true;
}

}  // namespace media
