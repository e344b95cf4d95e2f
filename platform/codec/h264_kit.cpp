#include "codec/h264_kit.h"

#include <deque>
#include <new>
#include <vector>

#include "codec/video_decoder.h"

struct Hi264Decoder {
  codec::VideoDecoder decoder;
  codec::PictureConverter converter;
  uint32_t createdWidth = 0;
  uint32_t createdHeight = 0;
  std::deque<codec::HeldPicture> waiting;  // pictures decoded and not yet handed out
  codec::HeldPicture current;              // the one handed out last, valid until the next call
  bool drained = false;
  uint32_t nextField = HI264_FIRST_FIELD;
  std::vector<uint8_t> planes;  // packed copy when the picture's rows are padded or converted
};

namespace {

// Points the record at packed 4:2:0 planes: the picture's own when they are packed already.
bool fillPlanes(Hi264Decoder& d, const codec::Picture& p, Hi264Picture& pic) {
  const uint32_t w = p.width, h = p.height, cw = w / 2, ch = (h + 1) / 2;
  if (p.layout == codec::PixelLayout::Yuv420 && p.stride[0] == int(w) && p.stride[1] == int(cw) &&
      p.stride[2] == int(cw)) {
    pic.y = p.plane[0];
    pic.u = p.plane[1];
    pic.v = p.plane[2];
    return true;
  }
  d.planes.resize(size_t(w) * h + 2 * size_t(cw) * ch);
  uint8_t* const dst[3] = {d.planes.data(), d.planes.data() + size_t(w) * h,
                           d.planes.data() + size_t(w) * h + size_t(cw) * ch};
  const int strides[3] = {int(w), int(cw), int(cw)};
  if (!d.converter.convert(p, codec::PixelTarget::I420, dst, strides, codec::ConvertOptions{true, true})) return false;
  pic.y = dst[0];
  pic.u = dst[1];
  pic.v = dst[2];
  return true;
}

// Pictures of half the created height are the fields the device sends one by one.
uint32_t fieldIndicatorOf(Hi264Decoder& d, const codec::Picture& p) {
  const bool sameWidth = (p.width + 15) / 16 * 16 == d.createdWidth;
  const bool field = sameWidth && p.height * 2 <= d.createdHeight && (p.height * 2 + 15) / 16 * 16 >= d.createdHeight;
  if (!field) return HI264_FRAME;
  if (p.key) d.nextField = HI264_FIRST_FIELD;
  const uint32_t indicator = d.nextField;
  d.nextField = indicator == HI264_FIRST_FIELD ? HI264_LAST_FIELD : HI264_FIRST_FIELD;
  return indicator;
}

// Hands out the oldest waiting picture; false when none could be.
bool takePicture(Hi264Decoder& d, Hi264Picture& pic) {
  while (!d.waiting.empty()) {
    d.current = std::move(d.waiting.front());
    d.waiting.pop_front();
    const codec::Picture& p = d.current.picture();
    if (!fillPlanes(d, p, pic)) continue;
    pic.width = p.width;
    pic.height = p.height;
    pic.yStride = pic.width;
    pic.uvStride = pic.width / 2;
    pic.keyFrame = p.key ? 1 : 0;
    pic.fieldIndicator = fieldIndicatorOf(d, p);
    return true;
  }
  return false;
}

}  // namespace

extern "C" Hi264DecHandle Hi264DecCreate(const Hi264DecAttr* attr) {
  if (!attr || attr->pictureFormat != 0 || attr->widthInMb == 0 || attr->heightInMb == 0 || attr->widthInMb > 256 ||
      attr->heightInMb > 256)
    return nullptr;
  auto* d = new (std::nothrow) Hi264Decoder;
  if (!d) return nullptr;
  d->createdWidth = attr->widthInMb * 16;
  d->createdHeight = attr->heightInMb * 16;
  codec::VideoDecoderSettings s;
  s.codec = codec::VideoCodec::H264;
  s.width = d->createdWidth;
  s.height = d->createdHeight;
  if (!d->decoder.open(s)) {
    delete d;
    return nullptr;
  }
  return d;
}

extern "C" int32_t Hi264DecFrame(Hi264DecHandle d, const uint8_t* data, uint32_t length, uint32_t, uint32_t,
                                 Hi264Picture* picture, uint32_t endOfStream) {
  if (!d || !picture) return HI264_ERR_ARGUMENT;
  *picture = Hi264Picture{};
  d->current = codec::HeldPicture{};
  auto keep = [d](const codec::Picture& p) {
    d->waiting.emplace_back(p);
    return true;
  };
  if (data && length > 0 && length <= INT32_MAX) {
    d->drained = false;  // a new stream after the end of the last one (the drain started afresh)
    (void)d->decoder.decode(data, length, codec::kNoTime, false, keep);  // broken data is skipped, as the hardware does
  }
  if (endOfStream && !d->drained) {
    (void)d->decoder.drain(keep);  // the pictures went to keep; a count is all it returns
    d->drained = true;
  }
  if (takePicture(*d, *picture)) return HI264_PICTURE;
  return d->drained ? HI264_NO_PICTURE : HI264_NEED_MORE;
}

extern "C" void Hi264DecDestroy(Hi264DecHandle d) { delete d; }
