#include "audio/wav_file.h"

#include <cstring>
#include <fstream>

namespace audio {
namespace {

uint32_t le32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool parseFmt(const uint8_t* p, uint32_t size, PcmFormat& f) {
  if (size < 16) return false;
  if (le16(p) != 1) return false;  // PCM only
  f.channels = le16(p + 2);
  f.sampleRate = le32(p + 4);
  f.bitsPerSample = le16(p + 14);
  return f.valid() && le16(p + 12) == f.blockAlign();
}

}  // namespace

bool parseWav(const uint8_t* data, size_t size, WavSound& out) {
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  // A RIFF size that claims more than the file holds is cut to the file.
  const size_t end = std::min<size_t>(size, size_t{le32(data + 4)} + 8);
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= end) {
    const uint8_t* chunk = data + at;
    const uint32_t chunkSize = le32(chunk + 4);
    const size_t bodyEnd = at + 8 + size_t{chunkSize};
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (bodyEnd > end || !parseFmt(chunk + 8, chunkSize, out.format)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      // A data chunk running past the end (a file cut short) plays what is there.
      const size_t available = std::min(bodyEnd, end) - (at + 8);
      const size_t whole = available - available % out.format.blockAlign();
      out.samples.assign(chunk + 8, chunk + 8 + whole);
      return true;
    }
    if (bodyEnd > end) return false;
    at = bodyEnd + (chunkSize & 1);  // chunks are padded to even sizes
  }
  return false;
}

bool loadWav(const std::string& path, WavSound& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > (64 << 20)) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  return parseWav(bytes.data(), bytes.size(), out);
}

}  // namespace audio
