// The audio pin's de-framer and decoders on arbitrary device buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "filter/audio_pin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const char* const kCodings[] = {"A711", "U711", "G726", "IPCM", "MPCM", "NPCM"};
    const char* coding = kCodings[data[0] % 6];
    const int channels = 1 + (data[1] & 1);
    const std::size_t room = std::size_t(data[1] >> 1) * 64;  // small rooms find overruns
    HI_VOICE_DEC_STATE voice{};
    const int mode = data[0] % 6 == 0 ? HI_VOICE_G711A : data[0] % 6 == 1 ? HI_VOICE_G711U : HI_VOICE_G726_16K;
    HI_VOICE_DecReset(&voice, std::int16_t(mode));
    std::vector<std::uint8_t> out(room);
    netlib::FourCC f = netlib::fourccOf(coding);
    zpt::AudioPin::decode(f, channels, &voice, data + 2, size - 2, out.data(), out.size());
    return 0;
}
