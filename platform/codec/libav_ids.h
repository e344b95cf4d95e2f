#pragma once
// Inside the codec layer only: our codec names against libavcodec's ids.
#include <cstdint>  // the constant macros libav's headers want in C++

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "codec/video_codecs.h"

namespace codec {

AVCodecID libavIdOf(VideoCodec codec);
VideoCodec videoCodecOfLibav(AVCodecID id);

}  // namespace codec
