#pragma once
// The media types of the video pin: ten uncompressed types when the filter decodes, the
// device's coding as it comes when it does not; and the output format each type asks for.
#include <cstdint>

#include "media/media_types.h"
#include "netsource/netlib/fourcc.h"
#include "netsource/pipeline/video_output_format.h"

namespace zpt {

inline constexpr int kDecodedTypeCount = 10;
inline constexpr std::uint32_t kCompressedImageSize = 524288;

// Position 0..9; false past the last.
bool decodedVideoType(int position, std::uint32_t width, std::uint32_t height, media::MediaType* mt);
bool compressedVideoType(netlib::FourCC fourcc, std::uint32_t width, std::uint32_t height, media::MediaType* mt);
// Whether one of the pin's own types matches in bit count, compression, width and height.
bool acceptsVideoType(const media::MediaType& proposed, bool decoding, netlib::FourCC fourcc, std::uint32_t width,
                      std::uint32_t height);
// The output format a decoded type asks for; false for a type without subtype.
bool outputFormatOf(const media::MediaType& mt, pipeline::VideoOutputFormat* out);

}  // namespace zpt
