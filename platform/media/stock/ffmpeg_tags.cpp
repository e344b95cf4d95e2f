#include "media/stock/ffmpeg_tags.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "com/guid.h"

namespace media {

namespace {
std::uint32_t fourccOfSubtype(const GUID& g) {
  GUID base = com::fourccGuid(0);
  GUID probe = g;
  probe.Data1 = 0;
  return probe == base ? g.Data1 : 0;
}
}  // namespace

AVCodecID videoCodecOf(const MediaType& mt) {
  if (mt.subtype == MEDIASUBTYPE_MPEG1Payload) return AV_CODEC_ID_MPEG1VIDEO;
  if (mt.subtype == MEDIASUBTYPE_MPEG2_VIDEO) return AV_CODEC_ID_MPEG2VIDEO;
  std::uint32_t fourcc = fourccOfSubtype(mt.subtype);
  if (!fourcc) {
    if (auto v = mt.videoInfo()) fourcc = v->bmi.compression;
  }
  if (!fourcc) return AV_CODEC_ID_NONE;
  // The device's own codes first, then everything the AVI world calls these codecs.
  switch (fourcc) {
    case com::makeFourcc("MPG1"): return AV_CODEC_ID_MPEG1VIDEO;
    case com::makeFourcc("MPG2"): return AV_CODEC_ID_MPEG2VIDEO;
    case com::makeFourcc("MP4S"): case com::makeFourcc("mp4s"): case com::makeFourcc("DX50"):
      return AV_CODEC_ID_MPEG4;
    case com::makeFourcc("H264"): case com::makeFourcc("h264"): return AV_CODEC_ID_H264;
    default: break;
  }
  const AVCodecTag* const tables[] = {avformat_get_riff_video_tags(), nullptr};
  return av_codec_get_id(tables, fourcc);
}

AVCodecID audioCodecOf(std::uint16_t formatTag) {
  if (formatTag == WAVE_FORMAT_G726) return AV_CODEC_ID_ADPCM_G726;
  const AVCodecTag* const tables[] = {avformat_get_riff_audio_tags(), nullptr};
  return av_codec_get_id(tables, formatTag);
}

std::uint32_t videoFourccOf(AVCodecID id, std::uint32_t containerTag) {
  if (containerTag) return containerTag;
  const AVCodecTag* const tables[] = {avformat_get_riff_video_tags(), nullptr};
  unsigned tag = 0;
  return av_codec_get_tag2(tables, id, &tag) ? tag : 0;
}

}  // namespace media
