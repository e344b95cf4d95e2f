#include "recording/avi_header.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace recording {
namespace {

constexpr std::int16_t kMsAdpcmCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                     {240, 0}, {460, -208}, {392, -232}};
constexpr std::uint32_t kAdpcmBlock = 256;

std::uint32_t atLeastOne(std::uint32_t v) { return v == 0 ? 1 : v; }

void putChunkHead(std::uint8_t* p, const char* tag, std::uint32_t size) {
  bytes::storeTag(p, tag);
  bytes::store32(p + 4, size);
}

void putVideoStream(const StreamDescription* v, const AviCounts& c, std::uint8_t* out) {
  const std::uint32_t fps = v ? atLeastOne(v->fps) : 1;
  const std::uint32_t width = v ? v->width : 0, height = v ? v->height : 0;
  const std::uint32_t code = v ? v->fourcc : 0;
  putChunkHead(out + 88, "LIST", 1012);
  bytes::storeTag(out + 96, "strl");
  putChunkHead(out + 100, "strh", 56);
  bytes::storeTag(out + 108, "vids");
  bytes::store32(out + 112, code);
  bytes::store32(out + 128, 1000000 / fps);
  bytes::store32(out + 132, 1000000);
  bytes::store32(out + 140, c.videoChunks);
  bytes::store32(out + 144, kAviSuggestedBuffer);
  bytes::store32(out + 148, 0xFFFFFFFFu);
  bytes::store32(out + 152, width * height * 3);
  bytes::store16(out + 160, width);
  bytes::store16(out + 162, height);
  putChunkHead(out + 164, "strf", 40);
  bytes::store32(out + 172, 40);
  bytes::store32(out + 176, width);
  bytes::store32(out + 180, height);
  bytes::store16(out + 184, 1);
  bytes::store16(out + 186, 24);
  bytes::store32(out + 188, code);
  bytes::store32(out + 192, width * height * 3);
  putChunkHead(out + 212, "JUNK", 888);
}

void putAudioStream(const StreamDescription& a, const AviCounts& c, std::uint8_t* out) {
  const AudioFormat f = audioFormatOf(a);
  putChunkHead(out + 1108, "LIST", 1012);
  bytes::storeTag(out + 1116, "strl");
  putChunkHead(out + 1120, "strh", 56);
  std::uint8_t* h = out + 1128;
  bytes::storeTag(h, "auds");
  // Scale, rate and sample size follow the block alignment, so that a reader's clock runs
  // at the real rate whatever the coding.
  bytes::store32(h + 20, f.blockAlign);
  bytes::store32(h + 24, f.avgBytesPerSecond);
  bytes::store32(h + 32, static_cast<std::uint32_t>(c.audioBytes / f.blockAlign));
  bytes::store32(h + 36, kAviSuggestedBuffer);
  bytes::store32(h + 40, 0xFFFFFFFFu);
  bytes::store32(h + 44, f.blockAlign);
  const std::uint32_t extra = static_cast<std::uint32_t>(f.extra.size());
  putChunkHead(out + 1184, "strf", 18 + extra);
  std::uint8_t* w = out + 1192;
  bytes::store16(w, f.formatTag);
  bytes::store16(w + 2, f.channels);
  bytes::store32(w + 4, f.sampleRate);
  bytes::store32(w + 8, f.avgBytesPerSecond);
  bytes::store16(w + 12, f.blockAlign);
  bytes::store16(w + 14, f.bitsPerSample);
  bytes::store16(w + 16, extra);
  if (extra != 0) std::memcpy(w + 18, f.extra.data(), extra);
  putChunkHead(w + 18 + extra, "JUNK", 910 - extra);
}

}  // namespace

std::uint16_t msAdpcmSamplesPerBlock(std::uint32_t channels) {
  const std::uint32_t ch = atLeastOne(channels);
  return static_cast<std::uint16_t>((kAdpcmBlock - 7 * ch) * 2 / ch + 2);
}

std::uint16_t imaAdpcmSamplesPerBlock(std::uint32_t channels) {
  const std::uint32_t ch = atLeastOne(channels);
  return static_cast<std::uint16_t>((kAdpcmBlock - 4 * ch) / (4 * ch) * 8 + 1);
}

AudioFormat audioFormatOf(const StreamDescription& a) {
  AudioFormat f;
  const std::uint32_t ch = atLeastOne(a.channels);
  f.channels = static_cast<std::uint16_t>(ch);
  f.sampleRate = a.sampleRate;
  f.bitsPerSample = a.bits;
  f.avgBytesPerSecond = a.sampleRate * a.bits * ch / 8;
  // One sample frame (G.711, PCM, G.726 codes packed in bytes).
  f.blockAlign = static_cast<std::uint16_t>(atLeastOne((a.bits * ch + 7) / 8));
  if (a.fourcc == code::kAlaw) {
    f.formatTag = 6;
  } else if (a.fourcc == code::kUlaw) {
    f.formatTag = 7;
  } else if (a.fourcc == code::kG726) {
    f.formatTag = 0x45;
    f.avgBytesPerSecond = ch * a.sampleRate * 2 / 8;
    f.blockAlign = 1;
  } else if (a.fourcc == code::kImaAdpcm || a.fourcc == code::kMsAdpcm) {
    const bool ms = a.fourcc == code::kMsAdpcm;
    const std::uint16_t perBlock = ms ? msAdpcmSamplesPerBlock(ch) : imaAdpcmSamplesPerBlock(ch);
    f.formatTag = ms ? 2 : 0x11;
    f.blockAlign = kAdpcmBlock;
    f.avgBytesPerSecond = static_cast<std::uint32_t>(static_cast<std::uint64_t>(a.sampleRate) * kAdpcmBlock / perBlock);
    f.extra = {static_cast<std::uint8_t>(perBlock), static_cast<std::uint8_t>(perBlock >> 8)};
    if (ms) {
      f.extra.push_back(7);
      f.extra.push_back(0);
      for (const auto& pair : kMsAdpcmCoefficients) {
        for (std::int16_t v : pair) {
          f.extra.push_back(static_cast<std::uint8_t>(v));
          f.extra.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
        }
      }
    }
  }
  return f;
}

void buildAviHeader(const StreamDescription* video, const StreamDescription* audio, const AviCounts& c,
                    std::uint8_t* out) {
  std::memset(out, 0, kAviFirstChunk);
  const std::uint32_t fps = video ? atLeastOne(video->fps) : 1;
  putChunkHead(out, "RIFF", c.riffSize);
  bytes::storeTag(out + 8, "AVI ");
  putChunkHead(out + 12, "LIST", 4076);
  bytes::storeTag(out + 20, "hdrl");
  putChunkHead(out + 24, "avih", 56);
  bytes::store32(out + 32, 1000000 / fps);
  bytes::store32(out + 36, video ? video->bitrate / 8 : 0);
  bytes::store32(out + 44, c.hasIndex ? 0x910 : 0x900);
  bytes::store32(out + 48, c.videoChunks);
  bytes::store32(out + 56, audio ? 2 : 1);
  bytes::store32(out + 60, kAviSuggestedBuffer);
  bytes::store32(out + 64, video ? video->width : 0);
  bytes::store32(out + 68, video ? video->height : 0);
  putVideoStream(video, c, out);
  if (audio) {
    putAudioStream(*audio, c, out);
    putChunkHead(out + 2128, "JUNK", 2980 - 1020);
  } else {
    putChunkHead(out + 1108, "JUNK", 2980);
  }
  putChunkHead(out + kAviHeaderArea, "LIST", c.moviSize);
  bytes::storeTag(out + kAviHeaderArea + 8, "movi");
}

}  // namespace recording
