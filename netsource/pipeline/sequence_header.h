#pragma once
// The stream headers a decoder needs before a key picture: the MPEG-1/2 sequence header,
// the MPEG-4 visual object / object layer headers, the H.264 SPS and PPS. The recorder keeps
// the latest ones seen, so a file that starts at a key picture sent without them (a take that
// begins after an event, a file switch) still decodes.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace pipeline {

class SequenceHeader {
 public:
  static constexpr std::size_t kMpegMax = 253;
  static constexpr std::size_t kMax = 1024;

  // Looks at a key picture: when it starts with the headers of its coding, keeps them.
  void observe(netlib::FourCC codec, const std::uint8_t* data, std::size_t length);
  // True when this key picture lacks the headers that were saved for its coding.
  bool needed(netlib::FourCC codec, const std::uint8_t* data, std::size_t length) const;
  const std::uint8_t* data() const { return bytes_; }
  std::size_t length() const { return length_; }
  void clear() {
    length_ = 0;
    codec_ = 0;
  }

  // Length of the header bytes in front of the picture data, 0 when there are none.
  static std::size_t headerLength(netlib::FourCC codec, const std::uint8_t* data, std::size_t length);

 private:
  netlib::FourCC codec_ = 0;
  std::uint8_t bytes_[kMax] = {};
  std::size_t length_ = 0;
};

}  // namespace pipeline
