#pragma once
// The registry of the suite's own sound decoders: one implementation per codec, its variants
// registered under their own names as FFmpeg keeps them ("g726" and "g726le" are one decoder
// in two code orders; "adpcm_ima_dvi" and "adpcm_ima_wav" one IMA ADPCM with two step products).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "codec/g726.h"
#include "codec/ima_adpcm.h"

namespace codec {

enum class AudioCodec : uint8_t { Alaw, Ulaw, G726, ImaAdpcm, ImaAdpcmBlocks, MsAdpcmBlocks };

struct AudioCodecEntry {
  const char* name;
  AudioCodec codec;
  G726Order order;         // G.726 only
  ImaStepProduct product;  // IMA ADPCM only
  const char* what;
};

// Every registered decoder, and a look-up by name (null when unknown).
const AudioCodecEntry* audioCodecs(size_t* count);
const AudioCodecEntry* findAudioCodec(std::string_view name);

struct AudioStreamParams {
  int channels = 1;  // 1 or 2 for the block layouts; G.711 and G.726 are taken as one stream
  int codeBits = 2;  // G.726 code size, 2..5 (16 to 40 kbit/s)
};

// One stream's decoder: raw G.711 bytes, packed G.726 codes, IMA ADPCM 4-bit codes (low half of
// a byte first, state from reset), or whole 256-byte WAV blocks (a partial block is left).
class AudioDecoder {
 public:
  // Null for an unknown name or parameters the codec cannot take.
  static std::unique_ptr<AudioDecoder> create(std::string_view name, const AudioStreamParams& params = {});
  // Samples that `bytes` of input give at most (all channels).
  size_t samplesFor(size_t bytes) const;
  // Decodes into out (room samples); returns the samples written, -1 for a missing pointer.
  // Input whose samples would not fit is not decoded (a whole block, or the bytes past the room).
  [[nodiscard]] long decode(const uint8_t* in, size_t bytes, int16_t* out, size_t room);
  // The state the stream starts from.
  void reset();
  const AudioCodecEntry& entry() const { return *entry_; }

 private:
  AudioDecoder(const AudioCodecEntry& entry, const AudioStreamParams& params);
  const AudioCodecEntry* entry_;
  AudioStreamParams params_;
  G726State g726_{};
  ImaState ima_{};
};

}  // namespace codec
