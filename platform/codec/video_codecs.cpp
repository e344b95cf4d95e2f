#include "codec/video_codecs.h"

#include "libav_ids.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace codec {
namespace {

struct Row {
  uint32_t fourcc;
  VideoCodec codec;
};

// The devices' codes (the first row of each codec is its device code), then the lower-case
// and other names recordings of other origins carry.
constexpr Row kTable[] = {
    {fourcc("H264"), VideoCodec::H264},  {fourcc("DX50"), VideoCodec::Mpeg4}, {fourcc("MP4S"), VideoCodec::Mpeg4},
    {fourcc("MPG1"), VideoCodec::Mpeg1}, {fourcc("MPG2"), VideoCodec::Mpeg2}, {fourcc("H263"), VideoCodec::H263},
    {fourcc("MJPG"), VideoCodec::Mjpeg}, {fourcc("h264"), VideoCodec::H264},  {fourcc("mp4s"), VideoCodec::Mpeg4},
};

struct LibavRow {
  VideoCodec codec;
  AVCodecID id;
};
constexpr LibavRow kLibav[] = {
    {VideoCodec::H264, AV_CODEC_ID_H264},        {VideoCodec::Mpeg4, AV_CODEC_ID_MPEG4},
    {VideoCodec::Mpeg1, AV_CODEC_ID_MPEG1VIDEO}, {VideoCodec::Mpeg2, AV_CODEC_ID_MPEG2VIDEO},
    {VideoCodec::H263, AV_CODEC_ID_H263},        {VideoCodec::H263Plus, AV_CODEC_ID_H263P},
    {VideoCodec::Mjpeg, AV_CODEC_ID_MJPEG},
};

}  // namespace

AVCodecID libavIdOf(VideoCodec codec) {
  for (const LibavRow& r : kLibav)
    if (r.codec == codec) return r.id;
  return AV_CODEC_ID_NONE;
}

VideoCodec videoCodecOfLibav(AVCodecID id) {
  for (const LibavRow& r : kLibav)
    if (r.id == id) return r.codec;
  return VideoCodec::None;
}

VideoCodec videoCodecOf(uint32_t fourcc) {
  if (fourcc == 0) return VideoCodec::None;
  for (const Row& r : kTable)
    if (r.fourcc == fourcc) return r.codec;
  const AVCodecTag* const tables[] = {avformat_get_riff_video_tags(), nullptr};
  return videoCodecOfLibav(av_codec_get_id(tables, fourcc));
}

uint32_t deviceFourccOf(VideoCodec codec) {
  if (codec == VideoCodec::H263Plus) codec = VideoCodec::H263;
  for (const Row& r : kTable)
    if (r.codec == codec) return r.fourcc;
  return 0;
}

bool holdsPicturesBack(VideoCodec codec) { return codec == VideoCodec::Mpeg1 || codec == VideoCodec::Mpeg2; }

}  // namespace codec
