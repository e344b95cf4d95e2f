#pragma once
// The one table from a video fourcc to the codec that decodes it: the devices' own codes first
// ("H264", "DX50", "MP4S", "MPG1", "MPG2", "H263", "MJPG"), then every other name the AVI world
// gives these codecs (as FFmpeg's RIFF table knows them).
#include <cstdint>

#include "bytes/little_endian.h"

namespace codec {

enum class VideoCodec : uint8_t { None, H264, Mpeg4, Mpeg1, Mpeg2, H263, H263Plus, Mjpeg };

using bytes::fourcc;

// None for a fourcc no decoder here takes.
VideoCodec videoCodecOf(uint32_t fourcc);
// The device code of a codec ("MPG1" for MPEG-1, ...); 0 for None.
uint32_t deviceFourccOf(VideoCodec codec);
// MPEG-1/2 hold each reference picture back until the next one unless told that the stream has
// no 'B' pictures (the low-delay switch of VideoDecoderSettings).
bool holdsPicturesBack(VideoCodec codec);

}  // namespace codec
