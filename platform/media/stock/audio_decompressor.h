// The audio decompressor in the ACM wrapper's place: A-law, mu-law, IMA and Microsoft ADPCM and
// MP3 to 16-bit PCM with libavcodec; G.726 (tag 0x45, codes low pair first as recordings hold
// them, at the file's code size) with the codec layer's own decoder; PCM passes through unchanged.
#pragma once

#include <memory>
#include <vector>

#include "codec/audio_decoder.h"
#include "media/transform_filter.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace media {

class AudioDecompressor : public TransformFilter {
 public:
  AudioDecompressor();
  ~AudioDecompressor() override;

  [[nodiscard]] HRESULT CheckInputType(const MediaType& in) override;
  [[nodiscard]] HRESULT CheckTransform(const MediaType& in, const MediaType& out) override;
  [[nodiscard]] HRESULT GetOutputType(int position, MediaType* out) override;
  [[nodiscard]] HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) override;
  [[nodiscard]] HRESULT Transform(IMediaSample* in) override;
  [[nodiscard]] HRESULT Drain() override;
  void Discard() override;
  [[nodiscard]] HRESULT InputConnected() override;
  void InputDisconnected() override;

 private:
  [[nodiscard]] HRESULT receiveFrames(const REFERENCE_TIME* start);
  [[nodiscard]] HRESULT deliverPcm(const std::uint8_t* data, std::size_t size, const REFERENCE_TIME* start);
  [[nodiscard]] HRESULT decodeOwn(const std::uint8_t* data, std::size_t size, const REFERENCE_TIME* start);
  bool passThrough() const;

  std::unique_ptr<codec::AudioDecoder> own_;  // the codec layer's decoder, for G.726
  std::vector<std::int16_t> samples_;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::vector<std::uint8_t> pcm_;
};

}  // namespace media
