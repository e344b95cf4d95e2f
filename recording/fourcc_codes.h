#pragma once
// The four-character codes of recordings: the stream tags a writer is told, the codings the
// devices record (as the files carry them in their stream headers), and the RIFF chunk codes.
#include "bytes/little_endian.h"

namespace recording {

using bytes::FourCC;
using bytes::fourcc;

namespace code {
// Stream tags of a StreamDescription.
inline constexpr FourCC kVideo = fourcc("VIDE");
inline constexpr FourCC kAudio = fourcc("AUDI");

// Video codings.
inline constexpr FourCC kH264 = fourcc("H264");
inline constexpr FourCC kDx50 = fourcc("DX50");
inline constexpr FourCC kMp4s = fourcc("MP4S");
inline constexpr FourCC kMpg1 = fourcc("MPG1");
inline constexpr FourCC kMpg2 = fourcc("MPG2");
inline constexpr FourCC kH263 = fourcc("H263");
inline constexpr FourCC kMjpg = fourcc("MJPG");

// Audio codings.
inline constexpr FourCC kAlaw = fourcc("A711");
inline constexpr FourCC kUlaw = fourcc("U711");
inline constexpr FourCC kG726 = fourcc("G726");
inline constexpr FourCC kImaAdpcm = fourcc("IPCM");
inline constexpr FourCC kMsAdpcm = fourcc("MPCM");
inline constexpr FourCC kPcm = fourcc("NPCM");

// Chunks.
inline constexpr FourCC kRiff = fourcc("RIFF");
inline constexpr FourCC kList = fourcc("LIST");
inline constexpr FourCC kMovi = fourcc("movi");
inline constexpr FourCC kJunk = fourcc("JUNK");
inline constexpr FourCC kVideoChunk = fourcc("00dc");
inline constexpr FourCC kAudioChunk = fourcc("01wb");
inline constexpr FourCC kExtraChunk = fourcc("02ex");
inline constexpr FourCC kIndex = fourcc("idx1");
}  // namespace code

}  // namespace recording
