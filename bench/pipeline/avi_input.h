#pragma once
// Video frames of an AVI file (its "00dc" chunks, key flags from "idx1"), for the benchmarks:
// where each frame lies in the file, and, when asked, the whole file in memory.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "netsource/netlib/fourcc.h"
#include "netsource/pipeline/frame_record.h"

namespace pipeline::bench {

struct InputFrame {
  std::uint64_t offset = 0;  // of the frame's data in the file
  std::uint32_t length = 0;
  bool key = false;
};

struct AviInput {
  std::string fourcc;
  int width = 0;
  int height = 0;
  int fps = 25;
  std::vector<InputFrame> frames;
  std::vector<std::uint8_t> file;  // the whole file, when read with keepFile

  const std::uint8_t* dataOf(const InputFrame& f) const { return file.data() + f.offset; }
};

// False with a message when the file is not an AVI this can read. Without keepFile only the
// headers and the index are read (frames are then read from the file by their offsets).
bool readAviInput(const std::string& path, AviInput& out, std::string& error, bool keepFile = true);

// The input's coding as the stream names it.
inline netlib::FourCC codecOf(const AviInput& in) {
  netlib::FourCC codec = 0;
  std::memcpy(&codec, in.fourcc.data(), 4);
  return codec;
}

// A record of one of the input's pictures as a camera at 4000 kbit/s sends it.
inline void describePicture(FrameRecord& r, const AviInput& in, netlib::FourCC codec, const InputFrame& f) {
  r.format.codec = codec;
  r.format.fps = static_cast<std::uint32_t>(in.fps);
  r.format.width = static_cast<std::uint16_t>(in.width);
  r.format.height = static_cast<std::uint16_t>(in.height);
  r.format.bitrate = 4000;
  r.pictureType = f.key ? 'I' : 'P';
}

}  // namespace pipeline::bench
