#pragma once
// The audio pin "Audio Listen": decodes the device's sound (G.711, G.726, IMA and Microsoft
// ADPCM) to 16-bit PCM, or passes PCM through.
#include <atomic>
#include <cstdint>

#include "codec/voice_kit.h"
#include "media/source_filter.h"
#include "netsource/netlib/fourcc.h"

namespace zpt {

using com::HRESULT;

class CFilterBody;

// Room of one sample: the largest expansion (G.726 at 16 kbit/s, eight times) of a full buffer.
inline constexpr long kAudioSampleBytes = 10240 * 8;

class AudioPin : public media::SourceStream {
 public:
  explicit AudioPin(CFilterBody* filter);

  HRESULT CheckMediaType(const media::MediaType& mt) override;
  HRESULT GetMediaType(int position, media::MediaType* mt) override;
  HRESULT SetMediaType(const media::MediaType& mt) override;
  HRESULT DecideBufferSize(media::IMemAllocator* allocator, media::ALLOCATOR_PROPERTIES* props) override;
  HRESULT FillBuffer(media::IMediaSample* sample) override;

  std::uint64_t samplesDelivered() const { return samples_.load(); }

  // Decodes one device buffer into out (room bytes); the bytes written, or -1 without a decoder.
  static long decode(netlib::FourCC fourcc, int channels, HI_VOICE_DEC_STATE* voice, const std::uint8_t* data,
                     std::size_t length, std::uint8_t* out, std::size_t room);
  // A buffer of filled silence: as long as its decoding, all zero, the voice state untouched.
  static long decodeSilence(netlib::FourCC fourcc, int channels, const HI_VOICE_DEC_STATE& voice,
                            const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t room);

 private:
  bool sleepUnlessStopped(int ms);
  CFilterBody* body_;
  HI_VOICE_DEC_STATE voice_{};
  netlib::FourCC fourcc_ = 0;
  int channels_ = 1;
  bool ready_ = false;
  std::atomic<std::uint64_t> samples_{0};
};

// The voice kit mode the pin resets for a device format (0: none). A "3512" device's ADPCM
// ("IPCM", "MPCM") has the kit set up in mode 35; its 256-byte blocks still play through the
// pin's block decoders, the only form these codings arrive in.
std::int16_t voiceModeFor(netlib::FourCC fourcc, netlib::FourCC modelCode);

// The PCM type the pin offers for a device format.
media::MediaType audioMediaType(netlib::FourCC fourcc, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits);

}  // namespace zpt
