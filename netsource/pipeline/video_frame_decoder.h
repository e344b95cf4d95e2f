#pragma once
// Decodes one device coding into 4:2:0 pictures: H.264 through the chip kit (field pictures
// woven by its deinterlacer), MPEG-4, MPEG-1/2, H.263 and MJPEG through libavcodec.
#include <cstdint>
#include <functional>
#include <memory>

#include "netsource/netlib/fourcc.h"
#include "netsource/pipeline/picture_conversion.h"

namespace pipeline {

class VideoFrameDecoder {
 public:
  // Called for every whole picture with the index of the input frame it came from.
  using PictureSink = std::function<void(const YuvPlanes& picture, std::uint64_t index)>;

  VideoFrameDecoder();
  ~VideoFrameDecoder();
  VideoFrameDecoder(const VideoFrameDecoder&) = delete;
  VideoFrameDecoder& operator=(const VideoFrameDecoder&) = delete;

  // False when the coding is unknown or the decoder cannot be opened: its frames are dropped.
  // noBPictures: the stream has no 'B' pictures (the device's frame types I and IP), so MPEG-1/2
  // hand out every picture with its own frame instead of holding it until the next one.
  bool open(netlib::FourCC codec, std::uint32_t width, std::uint32_t height, bool noBPictures = false);
  void close();
  bool isOpen() const;
  // One frame; returns the number of pictures handed to the sink.
  int decode(const std::uint8_t* data, std::size_t length, std::uint64_t index, const PictureSink& sink);
  // True when pictures carry the index of the input they came from (else oldest first).
  bool pairsByIndex() const;

  static bool isKnownCoding(netlib::FourCC codec);
  // Codings whose decoder holds a reference picture back unless told there are no 'B' pictures.
  static bool holdsPicturesBack(netlib::FourCC codec);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pipeline
