// The audio pin's de-framer and decoders on one arbitrary device buffer: every coding, channel
// counts the device may claim, small and odd rooms, a "3512" set-up, filled silence.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "netsource/filter/audio_pin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static const char* const kCodings[] = {"A711", "U711", "G726", "IPCM", "MPCM", "NPCM", "XXXX"};
  const netlib::FourCC f = netlib::fourccOf(kCodings[data[0] % 7]);
  const int channels = (data[0] >> 3) & 3;  // 0 and 3 are claims the decoders must refuse
  const bool model3512 = data[0] & 0x20;
  const bool silent = data[0] & 0x40;
  const std::size_t room = std::size_t(data[1]) * 41 + (data[2] & 1);  // small rooms find overruns
  HI_VOICE_DEC_STATE voice{};
  const std::int16_t mode = zpt::voiceModeFor(f, netlib::fourccOf(model3512 ? "3512" : "K84M"));
  (void)HI_VOICE_DecReset(&voice, mode ? mode : std::int16_t(HI_VOICE_G711A));  // a mode of the kit's own table
  std::vector<std::uint8_t> out(room);
  const long n = silent ? zpt::AudioPin::decodeSilence(f, channels, voice, data + 3, size - 3, out.data(), room)
                        : zpt::AudioPin::decode(f, channels, &voice, data + 3, size - 3, out.data(), room);
  if (n < 0 || std::size_t(n) > room) __builtin_trap();
  if (silent)
    for (long i = 0; i < n; ++i)
      if (out[std::size_t(i)] != 0) __builtin_trap();
  return 0;
}
