// The audio pin's de-framer over a run of device buffers, as its streaming thread meets them:
// one voice decoder state across buffers, the sample room the pin really has, each buffer cut
// to what the session thread copies. Input: a set-up byte, then buffers behind 2-byte lengths.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytes/little_endian.h"
#include "netsource/filter/audio_pin.h"
#include "netsource/pipeline/audio_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const kCodings[] = {"A711", "U711", "G726", "IPCM", "MPCM", "NPCM"};
  const netlib::FourCC f = netlib::fourccOf(kCodings[data[0] % 6]);
  const int channels = 1 + ((data[0] >> 3) & 1);
  const std::int16_t mode = zpt::voiceModeFor(f, netlib::fourccOf(data[0] & 0x20 ? "3512" : "K84M"));
  HI_VOICE_DEC_STATE voice{};
  if (mode) (void)HI_VOICE_DecReset(&voice, mode);  // a mode of the kit's own table
  static std::vector<std::uint8_t> out(zpt::kAudioSampleBytes);
  std::size_t at = 1;
  while (at + 2 <= size) {
    const std::size_t claimed = bytes::load16(data + at);
    at += 2;
    std::size_t length = claimed < size - at ? claimed : size - at;
    const std::uint8_t* buffer = data + at;
    at += length;
    if (length > pipeline::kAudioBufferData) length = pipeline::kAudioBufferData;
    const long n = zpt::AudioPin::decode(f, channels, &voice, buffer, length, out.data(), out.size());
    if (n < 0 || std::size_t(n) > out.size()) __builtin_trap();
    if (f != netlib::fourcc("NPCM") && n % 2) __builtin_trap();  // decoded sound is whole 16-bit samples
  }
  return 0;
}
