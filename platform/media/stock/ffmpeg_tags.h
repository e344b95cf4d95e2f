// Mapping between the container's fourccs / wave tags and FFmpeg codec ids (inside the media layer only).
#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "codec/video_codecs.h"
#include "media/media_types.h"

namespace media {

// The video codec a media type carries (None when no decoder here takes it), by the codec
// layer's fourcc table.
codec::VideoCodec videoCodecOf(const MediaType& mt);
AVCodecID audioCodecOf(std::uint16_t formatTag);
std::uint32_t videoFourccOf(AVCodecID id, std::uint32_t containerTag);

}  // namespace media
