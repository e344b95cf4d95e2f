#pragma once
// MP3 encoding on libmp3lame, as the talk-back sender sends it to the devices that take MP3:
// constant 8 kbit/s a channel (32 from 12000 Hz up) in LAME's variable-bit-rate mode with its
// minimum and maximum both at that rate, no VBR tag, input and output at the same rate.
#include <cstdint>
#include <vector>

struct lame_global_struct;  // LAME's encoder

namespace codec {

struct Mp3Settings {
  int channels = 1;        // 1 or 2
  int sampleRate = 11025;  // in and out
};

class Mp3Encoder {
 public:
  Mp3Encoder() = default;
  ~Mp3Encoder();
  Mp3Encoder(const Mp3Encoder&) = delete;
  Mp3Encoder& operator=(const Mp3Encoder&) = delete;

  // False when LAME refuses the settings (nothing stays open then).
  bool open(const Mp3Settings& settings);
  bool isOpen() const { return lame_ != nullptr; }
  // The bit rate in force, kbit/s for all channels.
  int bitrateKbps() const { return bitrate_; }
  // Encodes `samples` samples a channel (interleaved for two channels) and appends the MP3
  // bytes completed so far; the bytes appended, or a negative LAME error.
  int encode(const std::int16_t* pcm, int samples, std::vector<std::uint8_t>& out);
  // The last frames; the bytes appended.
  int flush(std::vector<std::uint8_t>& out);
  void close();

 private:
  ::lame_global_struct* lame_ = nullptr;
  int channels_ = 1;
  int bitrate_ = 0;
  std::vector<std::int16_t> left_, right_;
};

}  // namespace codec
