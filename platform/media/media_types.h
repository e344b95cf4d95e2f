// Media types with their format blocks, and the well-known type and format ids.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "com/guid.h"
#include "com/hresult.h"

namespace media {

using com::GUID;
using com::HRESULT;
using REFERENCE_TIME = std::int64_t;  // 100-ns units

inline constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;

inline constexpr GUID MEDIATYPE_Video = com::makeGuid("{73646976-0000-0010-8000-00AA00389B71}");
inline constexpr GUID MEDIATYPE_Audio = com::makeGuid("{73647561-0000-0010-8000-00AA00389B71}");
inline constexpr GUID MEDIATYPE_Stream = com::makeGuid("{E436EB83-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_Avi = com::makeGuid("{E436EB88-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_PCM = com::makeGuid("{00000001-0000-0010-8000-00AA00389B71}");
inline constexpr GUID MEDIASUBTYPE_RGB32 = com::makeGuid("{E436EB7E-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB24 = com::makeGuid("{E436EB7D-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB565 = com::makeGuid("{E436EB7B-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB555 = com::makeGuid("{E436EB7C-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG1Payload = com::makeGuid("{E436EB81-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG2_VIDEO = com::makeGuid("{E06D8026-DB46-11CF-B4D1-00805F6CBBEA}");
inline constexpr GUID MEDIASUBTYPE_YV12 = com::fourccGuid(com::makeFourcc("YV12"));
inline constexpr GUID MEDIASUBTYPE_I420 = com::fourccGuid(com::makeFourcc("I420"));
inline constexpr GUID MEDIASUBTYPE_YUY2 = com::fourccGuid(com::makeFourcc("YUY2"));
inline constexpr GUID MEDIASUBTYPE_UYVY = com::fourccGuid(com::makeFourcc("UYVY"));
inline constexpr GUID FORMAT_VideoInfo = com::makeGuid("{05589F80-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_VideoInfo2 = com::makeGuid("{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}");
inline constexpr GUID FORMAT_WaveFormatEx = com::makeGuid("{05589F81-C356-11CE-BF01-00AA0055595A}");

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_BITFIELDS = 3;
inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
inline constexpr std::uint16_t WAVE_FORMAT_ADPCM = 2;
inline constexpr std::uint16_t WAVE_FORMAT_ALAW = 6;
inline constexpr std::uint16_t WAVE_FORMAT_MULAW = 7;
inline constexpr std::uint16_t WAVE_FORMAT_IMA_ADPCM = 0x11;
inline constexpr std::uint16_t WAVE_FORMAT_G726 = 0x45;

struct RECT {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// BITMAPINFOHEADER (40 bytes on the wire).
struct BitmapInfoHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: top-down rows
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0, clrImportant = 0;
  static constexpr std::size_t kSize = 40;
};

// VIDEOINFOHEADER (88 bytes) or VIDEOINFOHEADER2 (112 bytes) with the codec's extra bytes after it.
struct VideoInfo {
  RECT source, target;
  std::uint32_t bitRate = 0, bitErrorRate = 0;
  REFERENCE_TIME avgTimePerFrame = 0;
  std::uint32_t interlaceFlags = 0, copyProtectFlags = 0, aspectX = 0, aspectY = 0, controlFlags = 0;  // v2 only
  BitmapInfoHeader bmi;
  std::vector<std::uint8_t> extra;
};

// WAVEFORMATEX (18 bytes, then cbSize extra bytes).
struct WaveFormat {
  std::uint16_t formatTag = WAVE_FORMAT_PCM;
  std::uint16_t channels = 1;
  std::uint32_t samplesPerSec = 8000;
  std::uint32_t avgBytesPerSec = 16000;
  std::uint16_t blockAlign = 2;
  std::uint16_t bitsPerSample = 16;
  std::vector<std::uint8_t> extra;
};

// AM_MEDIA_TYPE as a value: the format block is owned, copied with the type.
struct MediaType {
  GUID majortype;
  GUID subtype;
  bool fixedSizeSamples = true;
  bool temporalCompression = false;
  std::uint32_t sampleSize = 0;
  GUID formattype;
  std::vector<std::uint8_t> format;

  // Matching that treats GUID_NULL in `pattern` as "any".
  bool matchesPartial(const MediaType& pattern) const;

  void setVideoInfo(const VideoInfo& v);   // FORMAT_VideoInfo
  void setVideoInfo2(const VideoInfo& v);  // FORMAT_VideoInfo2
  void setWaveFormat(const WaveFormat& w);
  std::optional<VideoInfo> videoInfo() const;  // either video format; nullopt when malformed
  std::optional<WaveFormat> waveFormat() const;

  friend bool operator==(const MediaType&, const MediaType&) = default;
};

// The fixed layouts above, field by field (little-endian, "bytes/little_endian.h").
void putBitmapInfoHeader(std::vector<std::uint8_t>& out, const BitmapInfoHeader& b);
BitmapInfoHeader getBitmapInfoHeader(const std::uint8_t* p);  // p holds 40 bytes

// Bytes of one picture of this bitmap header (rows padded to 4 bytes for RGB, planar sizes for YUV).
std::uint32_t imageSize(const BitmapInfoHeader& b);

}  // namespace media
