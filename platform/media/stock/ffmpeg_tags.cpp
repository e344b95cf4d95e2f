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

codec::VideoCodec videoCodecOf(const MediaType& mt) {
  if (mt.subtype == MEDIASUBTYPE_MPEG1Payload) return codec::VideoCodec::Mpeg1;
  if (mt.subtype == MEDIASUBTYPE_MPEG2_VIDEO) return codec::VideoCodec::Mpeg2;
  std::uint32_t fourcc = fourccOfSubtype(mt.subtype);
  if (!fourcc) {
    if (auto v = mt.videoInfo()) fourcc = v->bmi.compression;
  }
  return codec::videoCodecOf(fourcc);
}

AVCodecID audioCodecOf(std::uint16_t formatTag) {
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
