#pragma once
// Decodes one recorded audio chunk (G.711 A-law or µ-law, or G.726 16 kbit/s) into a player
// slot; what would not fit in the room is cut off.
#include <cstddef>
#include <cstdint>

#include "viewer/core/g726_decoder.h"

namespace viewer {

enum class AudioCoding { Alaw, Ulaw, G726 };

// Bytes of PCM written (at most room, whole samples), or -1 when in or out is missing.
int decodeAudioChunk(AudioCoding coding, G726Decoder& g726, const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                     std::size_t room);

}  // namespace viewer
