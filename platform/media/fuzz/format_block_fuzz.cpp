// Format blocks arrive from other filters (and from a file's stream headers): reading them must
// stay inside the block whatever its bytes say.
#include <cstddef>
#include <cstdint>

#include "media/media_types.h"
#include "media/stock/picture_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  media::MediaType mt;
  mt.majortype = data[0] & 1 ? media::MEDIATYPE_Video : media::MEDIATYPE_Audio;
  mt.formattype = data[0] & 2   ? media::FORMAT_VideoInfo2
                  : data[0] & 4 ? media::FORMAT_WaveFormatEx
                                : media::FORMAT_VideoInfo;
  mt.subtype = data[0] & 8 ? media::MEDIASUBTYPE_YV12 : media::MEDIASUBTYPE_RGB24;
  mt.format.assign(data + 1, data + size);
  if (auto v = mt.videoInfo()) (void)media::imageSize(v->bmi);
  (void)mt.waveFormat();
  media::PictureLayout layout;
  (void)media::layoutOf(mt, &layout);
  return 0;
}
