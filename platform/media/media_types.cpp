#include "media/media_types.h"

#include "bytes/little_endian.h"
#include "com/guid.h"

namespace media {

void putBitmapInfoHeader(std::vector<std::uint8_t>& out, const BitmapInfoHeader& b) {
  bytes::append32(out, BitmapInfoHeader::kSize);
  bytes::append32(out, std::uint32_t(b.width));
  bytes::append32(out, std::uint32_t(b.height));
  bytes::append16(out, b.planes);
  bytes::append16(out, b.bitCount);
  bytes::append32(out, b.compression);
  bytes::append32(out, b.sizeImage);
  bytes::append32(out, std::uint32_t(b.xPelsPerMeter));
  bytes::append32(out, std::uint32_t(b.yPelsPerMeter));
  bytes::append32(out, b.clrUsed);
  bytes::append32(out, b.clrImportant);
}

BitmapInfoHeader getBitmapInfoHeader(const std::uint8_t* p) {
  BitmapInfoHeader b;
  b.width = std::int32_t(bytes::load32(p + 4));
  b.height = std::int32_t(bytes::load32(p + 8));
  b.planes = bytes::load16(p + 12);
  b.bitCount = bytes::load16(p + 14);
  b.compression = bytes::load32(p + 16);
  b.sizeImage = bytes::load32(p + 20);
  b.xPelsPerMeter = std::int32_t(bytes::load32(p + 24));
  b.yPelsPerMeter = std::int32_t(bytes::load32(p + 28));
  b.clrUsed = bytes::load32(p + 32);
  b.clrImportant = bytes::load32(p + 36);
  return b;
}

std::uint32_t imageSize(const BitmapInfoHeader& b) {
  std::uint64_t w = b.width < 0 ? -std::int64_t(b.width) : b.width;
  std::uint64_t h = b.height < 0 ? -std::int64_t(b.height) : b.height;
  std::uint64_t size;
  if (b.compression == BI_RGB || b.compression == BI_BITFIELDS) {
    size = ((w * b.bitCount + 31) / 32) * 4 * h;
  } else if (b.compression == com::makeFourcc("YV12") || b.compression == com::makeFourcc("I420")) {
    size = w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2);
  } else {
    size = (w * b.bitCount + 7) / 8 * h;
  }
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(size);
}

namespace {
void putRect(std::vector<std::uint8_t>& out, const RECT& r) {
  bytes::append32(out, std::uint32_t(r.left));
  bytes::append32(out, std::uint32_t(r.top));
  bytes::append32(out, std::uint32_t(r.right));
  bytes::append32(out, std::uint32_t(r.bottom));
}
RECT getRect(const std::uint8_t* p) {
  return {std::int32_t(bytes::load32(p)), std::int32_t(bytes::load32(p + 4)), std::int32_t(bytes::load32(p + 8)),
          std::int32_t(bytes::load32(p + 12))};
}

// Both video headers begin alike; the second adds the flags and the aspect ratio before the
// bitmap header.
void putVideoHeader(std::vector<std::uint8_t>& format, const VideoInfo& v, bool second) {
  format.clear();
  putRect(format, v.source);
  putRect(format, v.target);
  bytes::append32(format, v.bitRate);
  bytes::append32(format, v.bitErrorRate);
  bytes::append64(format, std::uint64_t(v.avgTimePerFrame));
  if (second) {
    bytes::append32(format, v.interlaceFlags);
    bytes::append32(format, v.copyProtectFlags);
    bytes::append32(format, v.aspectX);
    bytes::append32(format, v.aspectY);
    bytes::append32(format, v.controlFlags);
    bytes::append32(format, 0);
  }
  putBitmapInfoHeader(format, v.bmi);
  format.insert(format.end(), v.extra.begin(), v.extra.end());
}
}  // namespace

bool MediaType::matchesPartial(const MediaType& pattern) const {
  auto ok = [](const GUID& mine, const GUID& want) { return want == com::GUID_NULL || mine == want; };
  return ok(majortype, pattern.majortype) && ok(subtype, pattern.subtype) && ok(formattype, pattern.formattype);
}

void MediaType::setVideoInfo(const VideoInfo& v) {
  formattype = FORMAT_VideoInfo;
  putVideoHeader(format, v, false);
}

void MediaType::setVideoInfo2(const VideoInfo& v) {
  formattype = FORMAT_VideoInfo2;
  putVideoHeader(format, v, true);
}

std::optional<VideoInfo> MediaType::videoInfo() const {
  const std::uint8_t* p = format.data();
  std::size_t head;
  VideoInfo v;
  if (formattype == FORMAT_VideoInfo) {
    head = 48;
  } else if (formattype == FORMAT_VideoInfo2) {
    head = 72;
  } else {
    return std::nullopt;
  }
  if (format.size() < head + BitmapInfoHeader::kSize) return std::nullopt;
  v.source = getRect(p);
  v.target = getRect(p + 16);
  v.bitRate = bytes::load32(p + 32);
  v.bitErrorRate = bytes::load32(p + 36);
  v.avgTimePerFrame = REFERENCE_TIME(bytes::load64(p + 40));
  if (head == 72) {
    v.interlaceFlags = bytes::load32(p + 48);
    v.copyProtectFlags = bytes::load32(p + 52);
    v.aspectX = bytes::load32(p + 56);
    v.aspectY = bytes::load32(p + 60);
    v.controlFlags = bytes::load32(p + 64);
  }
  v.bmi = getBitmapInfoHeader(p + head);
  v.extra.assign(format.begin() + std::ptrdiff_t(head + BitmapInfoHeader::kSize), format.end());
  return v;
}

void MediaType::setWaveFormat(const WaveFormat& w) {
  formattype = FORMAT_WaveFormatEx;
  format.clear();
  bytes::append16(format, w.formatTag);
  bytes::append16(format, w.channels);
  bytes::append32(format, w.samplesPerSec);
  bytes::append32(format, w.avgBytesPerSec);
  bytes::append16(format, w.blockAlign);
  bytes::append16(format, w.bitsPerSample);
  bytes::append16(format, std::uint16_t(w.extra.size()));
  format.insert(format.end(), w.extra.begin(), w.extra.end());
}

std::optional<WaveFormat> MediaType::waveFormat() const {
  if (formattype != FORMAT_WaveFormatEx || format.size() < 16) return std::nullopt;
  const std::uint8_t* p = format.data();
  WaveFormat w;
  w.formatTag = bytes::load16(p);
  w.channels = bytes::load16(p + 2);
  w.samplesPerSec = bytes::load32(p + 4);
  w.avgBytesPerSec = bytes::load32(p + 8);
  w.blockAlign = bytes::load16(p + 12);
  w.bitsPerSample = bytes::load16(p + 14);
  if (format.size() >= 18) {
    std::size_t extra = bytes::load16(p + 16);
    if (18 + extra > format.size()) return std::nullopt;
    w.extra.assign(p + 18, p + 18 + extra);
  }
  return w;
}

}  // namespace media
