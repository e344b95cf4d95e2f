#include "netsource/pipeline/video_frame_decoder.h"

#include <cstring>
#include <vector>

#include "codec/h264_kit.h"
#include "codec/video_decoder.h"

namespace pipeline {

namespace {

bool isH264(netlib::FourCC c) { return codec::videoCodecOf(c) == codec::VideoCodec::H264; }

// The codings the codec layer's decoder takes directly; H.264 goes through the chip kit.
codec::VideoCodec libavCodingOf(netlib::FourCC c) {
  return isH264(c) ? codec::VideoCodec::None : codec::videoCodecOf(c);
}

// 16-byte aligned planes of one 4:2:0 picture.
struct WorkPlanes {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> storage;
  std::uint8_t *y = nullptr, *u = nullptr, *v = nullptr;

  void allocate(std::uint32_t w, std::uint32_t h) {
    width = w, height = h;
    const std::size_t ySize = (std::size_t(w) * h + 15) & ~std::size_t(15);
    const std::size_t cSize = (std::size_t(w / 2) * (h / 2) + 15) & ~std::size_t(15);
    storage.assign(ySize + 2 * cSize + 16, 0);
    auto base = reinterpret_cast<std::uintptr_t>(storage.data());
    y = storage.data() + ((16 - base % 16) % 16);
    u = y + ySize;
    v = u + cSize;
  }
  YuvPlanes planes() const { return YuvPlanes{y, u, v, width, width / 2, width, height}; }
};

}  // namespace

struct VideoFrameDecoder::Impl {
  netlib::FourCC codec = 0;
  std::uint32_t width = 0, height = 0;
  // H.264 kit
  Hi264DecHandle h264 = nullptr;
  HiDeinterlaceHandle deinterlacer = nullptr;
  std::uint32_t fieldWidth = 0, fieldHeight = 0;
  WorkPlanes frame;
  // the other codings
  codec::VideoDecoder decoder;
  codec::PictureConverter converter;
  WorkPlanes converted;

  ~Impl() { close(); }

  void close() {
    if (h264) Hi264DecDestroy(h264), h264 = nullptr;
    if (deinterlacer) HI_ReleaseDeinterlace(deinterlacer), deinterlacer = nullptr;
    fieldWidth = fieldHeight = 0;
    decoder.close();
    codec = 0;
  }

  bool openH264() {
    Hi264DecAttr attr{};
    attr.widthInMb = (width + 15) / 16;
    attr.heightInMb = (height + 15) / 16;
    attr.referenceBuffers = 2;
    h264 = Hi264DecCreate(&attr);
    return h264 != nullptr;
  }

  bool openDecoder(codec::VideoCodec coding, bool lowDelay) {
    codec::VideoDecoderSettings settings;
    settings.codec = coding;
    settings.width = width;
    settings.height = height;
    settings.lowDelay = lowDelay;
    return decoder.open(settings);
  }

  // A field goes through the deinterlacer; only a completed frame is handed on.
  int onH264Picture(const Hi264Picture& p, std::uint64_t index, const PictureSink& sink) {
    if (p.fieldIndicator == HI264_FRAME) {
      sink(YuvPlanes{p.y, p.u, p.v, p.yStride, p.uvStride, p.width & ~1u, p.height & ~1u}, index);
      return 1;
    }
    if (!deinterlacer || fieldWidth != p.width || fieldHeight != p.height) {
      if (deinterlacer) HI_ReleaseDeinterlace(deinterlacer), deinterlacer = nullptr;
      if (HI_InitDeinterlace(&deinterlacer, p.width, p.height, p.yStride, p.uvStride) != 0) {
        deinterlacer = nullptr;
        return 0;
      }
      fieldWidth = p.width, fieldHeight = p.height;
      frame.allocate(p.width, p.height * 2);
    }
    if (HI_Deinterlace(deinterlacer, &p, frame.y, frame.u, frame.v) != 1) return 0;
    sink(frame.planes(), index);
    return 1;
  }

  int decodeH264(const std::uint8_t* data, std::size_t length, std::uint64_t index, const PictureSink& sink) {
    int pictures = 0;
    Hi264Picture p{};
    int32_t r =
        Hi264DecFrame(h264, data, std::uint32_t(length), std::uint32_t(index), std::uint32_t(index >> 32), &p, 0);
    for (int guard = 0; guard < 64; ++guard) {
      if (r == HI264_PICTURE) pictures += onH264Picture(p, index, sink);
      else if (r != HI264_ASK_AGAIN) break;
      r = Hi264DecFrame(h264, nullptr, 0, 0, 0, &p, 0);
    }
    return pictures;
  }

  bool onPicture(const codec::Picture& p, std::uint64_t fallbackIndex, const PictureSink& sink) {
    const std::uint32_t w = p.width & ~1u, h = p.height & ~1u;
    if (w == 0 || h == 0) return false;
    const std::uint64_t index = p.time != codec::kNoTime ? std::uint64_t(p.time) : fallbackIndex;
    if (p.layout == codec::PixelLayout::Yuv420) {
      sink(YuvPlanes{p.plane[0], p.plane[1], p.plane[2], std::uint32_t(p.stride[0]), std::uint32_t(p.stride[1]), w, h},
           index);
      return true;
    }
    if (converted.width != w || converted.height != h) converted.allocate(w, h);
    std::uint8_t* const dst[3] = {converted.y, converted.u, converted.v};
    const int strides[3] = {int(w), int(w / 2), int(w / 2)};
    codec::Picture even = p;
    even.width = w, even.height = h;
    if (!converter.convert(even, codec::PixelTarget::I420, dst, strides, codec::ConvertOptions{true, false}))
      return false;
    sink(converted.planes(), index);
    return true;
  }

  int decodeOther(const std::uint8_t* data, std::size_t length, std::uint64_t index, const PictureSink& sink) {
    if (length == 0 || length > 0x7FFFFFFF) return 0;
    int pictures = 0;
    // A damaged frame (-1) gives no picture; the stream goes on with the next one.
    (void)decoder.decode(data, length, std::int64_t(index), false, [&](const codec::Picture& p) {
      if (onPicture(p, index, sink)) ++pictures;
      return true;
    });
    return pictures;
  }
};

VideoFrameDecoder::VideoFrameDecoder() : impl_(std::make_unique<Impl>()) {}
VideoFrameDecoder::~VideoFrameDecoder() = default;

bool VideoFrameDecoder::isKnownCoding(netlib::FourCC codec) {
  return codec::videoCodecOf(codec) != codec::VideoCodec::None;
}

bool VideoFrameDecoder::holdsPicturesBack(netlib::FourCC codec) {
  return codec::holdsPicturesBack(libavCodingOf(codec));
}

bool VideoFrameDecoder::open(netlib::FourCC codec, std::uint32_t width, std::uint32_t height, bool noBPictures) {
  impl_->close();
  impl_->width = width, impl_->height = height;
  bool ok = false;
  if (width > 0 && height > 0 && width <= 4096 && height <= 4096) {
    if (isH264(codec)) ok = impl_->openH264();
    else if (libavCodingOf(codec) != codec::VideoCodec::None)
      ok = impl_->openDecoder(libavCodingOf(codec), noBPictures);
  }
  if (!ok) {
    impl_->close();
    return false;
  }
  impl_->codec = codec;
  return true;
}

void VideoFrameDecoder::close() { impl_->close(); }
bool VideoFrameDecoder::isOpen() const { return impl_->h264 || impl_->decoder.isOpen(); }
// libavcodec carries the index as the packet's time stamp; the kit's pictures come out of the
// call that decoded their input, so that call's index is theirs.
bool VideoFrameDecoder::pairsByIndex() const { return true; }

int VideoFrameDecoder::decode(const std::uint8_t* data, std::size_t length, std::uint64_t index,
                              const PictureSink& sink) {
  if (!data || length == 0) return 0;
  if (impl_->h264) return impl_->decodeH264(data, length, index, sink);
  if (impl_->decoder.isOpen()) return impl_->decodeOther(data, length, index, sink);
  return 0;
}

}  // namespace pipeline
