#pragma once
// Sound as the recording stores it. "A711", "U711" and "G726" buffers hold voice frames (a
// 4-byte header whose second 16-bit word is the data length in 16-bit words, then the data);
// the file gets the data only. "G726" codes arrive with the first of each byte in its top bits
// and are stored with it in the low bits (the order of the four 2-bit codes in each byte
// reversed), the order the playback viewer reads. Other codings pass as they are.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace pipeline {

bool isVoiceFrameCoding(netlib::FourCC codec);
std::uint8_t reverseG726Codes(std::uint8_t byte);

// Writes the stored form of in[0..length) to out (room for length bytes); returns its length.
// A frame header that claims more than what is left ends the conversion there.
std::size_t convertVoiceFrames(netlib::FourCC codec, const std::uint8_t* in, std::size_t length, std::uint8_t* out);

}  // namespace pipeline
