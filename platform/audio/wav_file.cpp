#include "audio/wav_file.h"

#include <algorithm>
#include <fstream>

#include "bytes/little_endian.h"

namespace audio {
namespace {

using bytes::load32;
using bytes::tagIs;

bool parseFmt(const uint8_t* p, uint32_t size, PcmFormat& f) {
  bytes::Reader r(p, size);
  if (r.u16() != 1) return false;  // PCM only
  f.channels = r.u16();
  f.sampleRate = r.u32();
  r.skip(4);  // bytes per second
  const uint16_t blockAlign = r.u16();
  f.bitsPerSample = r.u16();
  return r.ok() && f.valid() && blockAlign == f.blockAlign();
}

}  // namespace

bool parseWav(const uint8_t* data, size_t size, WavSound& out) {
  if (!data || size < 12 || !tagIs(data, "RIFF") || !tagIs(data + 8, "WAVE")) return false;
  // A RIFF size that claims more than the file holds is cut to the file.
  const size_t end = std::min<size_t>(size, size_t{load32(data + 4)} + 8);
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= end) {
    const uint8_t* chunk = data + at;
    const uint32_t chunkSize = load32(chunk + 4);
    const size_t bodyEnd = at + 8 + size_t{chunkSize};
    if (tagIs(chunk, "fmt ")) {
      if (bodyEnd > end || !parseFmt(chunk + 8, chunkSize, out.format)) return false;
      haveFormat = true;
    } else if (tagIs(chunk, "data")) {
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
