#include "media/media_types.h"

#include "com/guid.h"

namespace media {

void putLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void putLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void putLe64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
std::uint16_t getLe16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t getLe32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint64_t getLe64(const std::uint8_t* p) { return getLe32(p) | (std::uint64_t(getLe32(p + 4)) << 32); }

void putBitmapInfoHeader(std::vector<std::uint8_t>& out, const BitmapInfoHeader& b) {
  putLe32(out, BitmapInfoHeader::kSize);
  putLe32(out, std::uint32_t(b.width));
  putLe32(out, std::uint32_t(b.height));
  putLe16(out, b.planes);
  putLe16(out, b.bitCount);
  putLe32(out, b.compression);
  putLe32(out, b.sizeImage);
  putLe32(out, std::uint32_t(b.xPelsPerMeter));
  putLe32(out, std::uint32_t(b.yPelsPerMeter));
  putLe32(out, b.clrUsed);
  putLe32(out, b.clrImportant);
}

BitmapInfoHeader getBitmapInfoHeader(const std::uint8_t* p) {
  BitmapInfoHeader b;
  b.width = std::int32_t(getLe32(p + 4));
  b.height = std::int32_t(getLe32(p + 8));
  b.planes = getLe16(p + 12);
  b.bitCount = getLe16(p + 14);
  b.compression = getLe32(p + 16);
  b.sizeImage = getLe32(p + 20);
  b.xPelsPerMeter = std::int32_t(getLe32(p + 24));
  b.yPelsPerMeter = std::int32_t(getLe32(p + 28));
  b.clrUsed = getLe32(p + 32);
  b.clrImportant = getLe32(p + 36);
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
  putLe32(out, std::uint32_t(r.left));
  putLe32(out, std::uint32_t(r.top));
  putLe32(out, std::uint32_t(r.right));
  putLe32(out, std::uint32_t(r.bottom));
}
RECT getRect(const std::uint8_t* p) {
  return {std::int32_t(getLe32(p)), std::int32_t(getLe32(p + 4)), std::int32_t(getLe32(p + 8)),
          std::int32_t(getLe32(p + 12))};
}
}  // namespace

bool MediaType::matchesPartial(const MediaType& pattern) const {
  auto ok = [](const GUID& mine, const GUID& want) { return want == com::GUID_NULL || mine == want; };
  return ok(majortype, pattern.majortype) && ok(subtype, pattern.subtype) && ok(formattype, pattern.formattype);
}

void MediaType::setVideoInfo(const VideoInfo& v) {
  formattype = FORMAT_VideoInfo;
  format.clear();
  putRect(format, v.source);
  putRect(format, v.target);
  putLe32(format, v.bitRate);
  putLe32(format, v.bitErrorRate);
  putLe64(format, std::uint64_t(v.avgTimePerFrame));
  putBitmapInfoHeader(format, v.bmi);
  format.insert(format.end(), v.extra.begin(), v.extra.end());
}

void MediaType::setVideoInfo2(const VideoInfo& v) {
  formattype = FORMAT_VideoInfo2;
  format.clear();
  putRect(format, v.source);
  putRect(format, v.target);
  putLe32(format, v.bitRate);
  putLe32(format, v.bitErrorRate);
  putLe64(format, std::uint64_t(v.avgTimePerFrame));
  putLe32(format, v.interlaceFlags);
  putLe32(format, v.copyProtectFlags);
  putLe32(format, v.aspectX);
  putLe32(format, v.aspectY);
  putLe32(format, v.controlFlags);
  putLe32(format, 0);
  putBitmapInfoHeader(format, v.bmi);
  format.insert(format.end(), v.extra.begin(), v.extra.end());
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
  v.bitRate = getLe32(p + 32);
  v.bitErrorRate = getLe32(p + 36);
  v.avgTimePerFrame = REFERENCE_TIME(getLe64(p + 40));
  if (head == 72) {
    v.interlaceFlags = getLe32(p + 48);
    v.copyProtectFlags = getLe32(p + 52);
    v.aspectX = getLe32(p + 56);
    v.aspectY = getLe32(p + 60);
    v.controlFlags = getLe32(p + 64);
  }
  v.bmi = getBitmapInfoHeader(p + head);
  v.extra.assign(format.begin() + std::ptrdiff_t(head + BitmapInfoHeader::kSize), format.end());
  return v;
}

void MediaType::setWaveFormat(const WaveFormat& w) {
  formattype = FORMAT_WaveFormatEx;
  format.clear();
  putLe16(format, w.formatTag);
  putLe16(format, w.channels);
  putLe32(format, w.samplesPerSec);
  putLe32(format, w.avgBytesPerSec);
  putLe16(format, w.blockAlign);
  putLe16(format, w.bitsPerSample);
  putLe16(format, std::uint16_t(w.extra.size()));
  format.insert(format.end(), w.extra.begin(), w.extra.end());
}

std::optional<WaveFormat> MediaType::waveFormat() const {
  if (formattype != FORMAT_WaveFormatEx || format.size() < 16) return std::nullopt;
  const std::uint8_t* p = format.data();
  WaveFormat w;
  w.formatTag = getLe16(p);
  w.channels = getLe16(p + 2);
  w.samplesPerSec = getLe32(p + 4);
  w.avgBytesPerSec = getLe32(p + 8);
  w.blockAlign = getLe16(p + 12);
  w.bitsPerSample = getLe16(p + 14);
  if (format.size() >= 18) {
    std::size_t extra = getLe16(p + 16);
    if (18 + extra > format.size()) return std::nullopt;
    w.extra.assign(p + 18, p + 18 + extra);
  }
  return w;
}

}  // namespace media
