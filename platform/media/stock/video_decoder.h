// The general-purpose video decoder on libavcodec: MJPEG, MPEG-4 (both fourccs), MPEG-1, MPEG-2,
// H.263 and H.264 in, YV12 (or RGB32 when the renderer insists) out. Created under the MJPEG
// decompressor's id it takes MJPEG only, as that decoder does.
#pragma once

#include "codec/video_decoder.h"
#include "media/stock/picture_handoff.h"
#include "media/transform_filter.h"

namespace media {

class VideoDecoder : public TransformFilter {
 public:
  explicit VideoDecoder(const com::CLSID& clsid);
  ~VideoDecoder() override;

  [[nodiscard]] HRESULT CheckInputType(const MediaType& in) override;
  [[nodiscard]] HRESULT CheckTransform(const MediaType& in, const MediaType& out) override;
  [[nodiscard]] HRESULT GetOutputType(int position, MediaType* out) override;
  [[nodiscard]] HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) override;
  [[nodiscard]] HRESULT Pause() override;
  [[nodiscard]] HRESULT Stop() override;
  [[nodiscard]] HRESULT Transform(IMediaSample* in) override;
  [[nodiscard]] HRESULT Drain() override;
  void Discard() override;
  [[nodiscard]] HRESULT InputConnected() override;
  void InputDisconnected() override;

 private:
  [[nodiscard]] HRESULT openCodec();
  [[nodiscard]] HRESULT onPicture(const codec::Picture& picture);
  [[nodiscard]] HRESULT deliverPicture(const codec::Picture& picture);
  MediaType outputTypeFor(int position, int width, int height) const;

  bool mjpegOnly_;
  codec::VideoDecoder decoder_;
  codec::PictureConverter converter_;
  REFERENCE_TIME frameTime_ = 0;
  PictureHandoff handoff_;  // copies and delivers on its own thread while the next picture decodes
};

}  // namespace media
