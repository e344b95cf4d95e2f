// Device frames reach the stream-header finder and the voice-frame converter unchecked.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "netsource/pipeline/sequence_header.h"
#include "netsource/pipeline/voice_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using netlib::fourcc;
  for (netlib::FourCC c : {fourcc("H264"), fourcc("MPG2"), fourcc("DX50"), fourcc("MJPG")}) {
    pipeline::SequenceHeader h;
    h.observe(c, data, size);
    (void)h.needed(c, data, size);
  }
  // Never an empty buffer: its data() is null, which memcpy may not be given even for 0 bytes.
  std::vector<std::uint8_t> out(size + 1);
  for (netlib::FourCC c : {fourcc("G726"), fourcc("A711"), fourcc("MPCM")}) {
    pipeline::convertVoiceFrames(c, data, size, out.data());
  }
  return 0;
}
