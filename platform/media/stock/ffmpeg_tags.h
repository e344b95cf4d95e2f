// Mapping between the container's fourccs / wave tags and FFmpeg codec ids (inside the media layer only).
#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "media/media_types.h"

namespace media {

// The video codec a media type carries (AV_CODEC_ID_NONE when unknown).
AVCodecID videoCodecOf(const MediaType& mt);
AVCodecID audioCodecOf(std::uint16_t formatTag);
std::uint32_t videoFourccOf(AVCodecID id, std::uint32_t containerTag);

}  // namespace media
