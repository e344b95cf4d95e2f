#include "viewer/core/audio_chunk_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bytes/little_endian.h"
#include "viewer/core/g711_decoder.h"

namespace viewer {

int decodeAudioChunk(AudioCoding coding, G726Decoder& g726, const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                     std::size_t room) {
  if (in == nullptr || out == nullptr) return -1;
  const std::size_t perByte = coding == AudioCoding::G726 ? 4 : 1;  // samples per input byte
  n = std::min(n, room / (2 * perByte));
  if (n == 0) return 0;
  std::vector<std::int16_t> pcm(n * perByte);
  int bytes = 0;
  switch (coding) {
    case AudioCoding::Alaw: bytes = decodeAlaw(in, n, pcm.data()); break;
    case AudioCoding::Ulaw: bytes = decodeUlaw(in, n, pcm.data()); break;
    case AudioCoding::G726: bytes = g726.decode(in, n, pcm.data()); break;
  }
  // Slots hold little-endian samples.
  for (std::size_t i = 0; i < pcm.size(); ++i) bytes::store16(out + 2 * i, static_cast<std::uint16_t>(pcm[i]));
  return bytes;
}

}  // namespace viewer
