#pragma once
// Audio frames for the simulator: a 440 Hz tone encoded as the devices send it.
// "A711", "U711", "G726": voice frames of 160 samples, each behind a 4-byte frame header whose
// second 16-bit word is the data length in 16-bit words. "MPCM", "IPCM": 256-byte ADPCM blocks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

class AudioEncoder {
 public:
  static std::unique_ptr<AudioEncoder> open(const std::string& codec, int rate, int channels, std::string& error);
  ~AudioEncoder();
  // One message's worth of sound data: two voice frames, or one ADPCM block.
  bool next(std::vector<std::uint8_t>& out, std::string& error);
  // Samples (per channel) that one message carries: its pacing.
  int samplesPerMessage() const { return samplesPerMessage_; }
  int bitsPerSample() const { return bits_; }

 private:
  AudioEncoder() = default;
  bool encodeOne(std::vector<std::uint8_t>& out, std::string& error);
  struct State;
  std::unique_ptr<State> s_;
  std::string codec_;
  int samplesPerMessage_ = 0;
  int bits_ = 0;
  bool voiceFrames_ = false;
};

}  // namespace devsim
