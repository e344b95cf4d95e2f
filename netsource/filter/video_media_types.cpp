#include "netsource/filter/video_media_types.h"

#include <cstdlib>

namespace zpt {

using namespace media;
using pipeline::outfmt::kBottomUp;

namespace {

struct DecodedEntry {
  GUID subtype;
  bool v2;
  std::uint16_t planes;
  std::uint16_t bits;
  std::uint32_t compression;
};

const DecodedEntry kDecoded[kDecodedTypeCount] = {
    {MEDIASUBTYPE_YUY2, true, 2, 16, com::makeFourcc("YUY2")},
    {MEDIASUBTYPE_UYVY, true, 1, 16, com::makeFourcc("UYVY")},
    {MEDIASUBTYPE_YV12, true, 3, 12, com::makeFourcc("YV12")},
    {MEDIASUBTYPE_YUY2, false, 2, 16, com::makeFourcc("YUY2")},
    {MEDIASUBTYPE_UYVY, false, 1, 16, com::makeFourcc("UYVY")},
    {MEDIASUBTYPE_YV12, false, 3, 12, com::makeFourcc("YV12")},
    {MEDIASUBTYPE_RGB32, false, 1, 32, BI_RGB},
    {MEDIASUBTYPE_RGB24, false, 1, 24, BI_RGB},
    {MEDIASUBTYPE_RGB565, false, 1, 16, BI_RGB},
    {MEDIASUBTYPE_RGB555, false, 1, 16, BI_RGB},
};

RECT rectOf(std::uint32_t w, std::uint32_t h) { return RECT{0, 0, std::int32_t(w), std::int32_t(h)}; }

}  // namespace

bool decodedVideoType(int position, std::uint32_t width, std::uint32_t height, MediaType* mt) {
  if (position < 0 || position >= kDecodedTypeCount) return false;
  const DecodedEntry& e = kDecoded[position];
  VideoInfo v;
  v.source = v.target = rectOf(width, height);
  v.avgTimePerFrame = 300000;
  v.bmi.width = std::int32_t(width);
  v.bmi.height = std::int32_t(height);
  v.bmi.planes = e.planes;
  v.bmi.bitCount = e.bits;
  v.bmi.compression = e.compression;
  v.bmi.sizeImage = height * (e.bits / 8u) * width;
  if (e.v2) v.aspectX = width, v.aspectY = height;
  *mt = MediaType{};
  mt->majortype = MEDIATYPE_Video;
  mt->subtype = e.subtype;
  mt->fixedSizeSamples = true;
  mt->sampleSize = v.bmi.sizeImage;
  if (e.v2) mt->setVideoInfo2(v);
  else mt->setVideoInfo(v);
  return true;
}

bool compressedVideoType(netlib::FourCC fourcc, std::uint32_t width, std::uint32_t height, MediaType* mt) {
  VideoInfo v;
  v.avgTimePerFrame = 300000;
  v.bmi.width = std::int32_t(width);
  v.bmi.height = std::int32_t(height);
  v.bmi.planes = 1;
  v.bmi.bitCount = 12;
  v.bmi.compression = fourcc;
  v.bmi.sizeImage = kCompressedImageSize;
  GUID subtype = com::fourccGuid(fourcc);
  if (fourcc == netlib::fourcc("MJPG")) v.bmi.bitCount = 24;
  else if (fourcc == netlib::fourcc("MPG1")) subtype = MEDIASUBTYPE_MPEG1Payload;
  else if (fourcc == netlib::fourcc("MPG2")) subtype = MEDIASUBTYPE_MPEG2_VIDEO;
  else if (fourcc == netlib::fourcc("H264")) {
    // The device sends H.264 as fields.
    v.bmi.bitCount = 0;
    v.bmi.height = std::int32_t(height / 2);
    v.avgTimePerFrame = 150000;
  }
  *mt = MediaType{};
  mt->majortype = MEDIATYPE_Video;
  mt->subtype = subtype;
  mt->fixedSizeSamples = true;
  mt->sampleSize = kCompressedImageSize;
  mt->setVideoInfo(v);
  return true;
}

bool acceptsVideoType(const MediaType& proposed, bool decoding, netlib::FourCC fourcc, std::uint32_t width,
                      std::uint32_t height) {
  if (proposed.majortype != MEDIATYPE_Video) return false;
  auto p = proposed.videoInfo();
  if (!p) return false;
  const int count = decoding ? kDecodedTypeCount : 1;
  for (int i = 0; i < count; ++i) {
    MediaType own;
    if (decoding) decodedVideoType(i, width, height, &own);
    else compressedVideoType(fourcc, width, height, &own);
    auto o = own.videoInfo();
    std::int32_t ph = p->bmi.height;
    if (decoding && fourcc != netlib::fourcc("MJPG")) ph = std::abs(ph);
    if (o->bmi.bitCount == p->bmi.bitCount && o->bmi.compression == p->bmi.compression &&
        o->bmi.width == p->bmi.width && o->bmi.height == ph && (!decoding || own.subtype == proposed.subtype))
      return true;
  }
  return false;
}

bool outputFormatOf(const MediaType& mt, pipeline::VideoOutputFormat* out) {
  if (mt.subtype == GUID{}) return false;
  auto v = mt.videoInfo();
  if (!v) return false;
  std::uint32_t code = 0;
  const bool rgb = mt.subtype == MEDIASUBTYPE_RGB32 || mt.subtype == MEDIASUBTYPE_RGB24 ||
                   mt.subtype == MEDIASUBTYPE_RGB555 || mt.subtype == MEDIASUBTYPE_RGB565;
  if (mt.subtype == MEDIASUBTYPE_YUY2) code = pipeline::outfmt::kYUY2;
  else if (mt.subtype == MEDIASUBTYPE_UYVY) code = pipeline::outfmt::kUYVY;
  else if (mt.subtype == MEDIASUBTYPE_YV12) code = pipeline::outfmt::kYV12;
  else if (mt.subtype == MEDIASUBTYPE_RGB32) code = pipeline::outfmt::kRGB32;
  else if (mt.subtype == MEDIASUBTYPE_RGB24) code = pipeline::outfmt::kRGB24;
  else if (mt.subtype == MEDIASUBTYPE_RGB555) code = pipeline::outfmt::kRGB555;
  else if (mt.subtype == MEDIASUBTYPE_RGB565) code = pipeline::outfmt::kRGB565;
  if (rgb && v->bmi.height > 0) code |= kBottomUp;
  out->code = code;
  out->width = std::uint32_t(std::abs(v->bmi.width));
  out->height = std::uint32_t(std::abs(v->bmi.height));
  out->lineLength = out->width * (v->bmi.bitCount / 8u);
  return true;
}

}  // namespace zpt
