#pragma once
// Test and benchmark support of the codec layer: real coded pictures from libavcodec's encoders
// and an independent decode of them, so that tests outside the layer need no libav header.
#include <cstdint>
#include <string>
#include <vector>

#include "codec/video_codecs.h"

namespace codec::testing {

using Bytes = std::vector<uint8_t>;

// `count` pictures of a moving pattern (chroma differing between U and V and across the
// picture) in coding order, a key picture every 10; with bFrames two 'B' pictures between
// references and each picture's type ('I', 'P', 'B') in *types. Empty when the encoder is missing.
std::vector<Bytes> encodeVideo(VideoCodec codec, int width, int height, int count, bool bFrames = false,
                               std::string* types = nullptr);

// Decodes the units with libavcodec alone and converts each picture with libswscale's accurate
// rounding into 32-bit pixels (blue in the low byte), top row first.
std::vector<Bytes> referenceBgrx(VideoCodec codec, const std::vector<Bytes>& units, int width, int height);

// Cuts an Annex B H.264 stream into access units with libavcodec's parser.
std::vector<Bytes> h264AccessUnits(const Bytes& stream);

}  // namespace codec::testing
