#pragma once
// One coding of the voice path: its own encoder state and its own batch of voice-kit frames.
// Every device that takes the same coding gets the same uploads, and a coding is encoded once
// a capture buffer however many devices take it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "codec/voice_kit.h"
#include "netsource/netlib/fourcc.h"

namespace sendaudio {

// What an upload of the coding says: the path, and the device's coding, channels, bits and
// rate code that go into its header.
struct VoiceCoding {
  int path = 1;
  netlib::FourCC codec = 0;
  std::uint8_t channels = 1;
  std::uint8_t bits = 16;
  std::uint16_t rateCode = 8;
  bool operator==(const VoiceCoding&) const = default;
};

class VoiceBatch {
 public:
  static constexpr int kFrameSamples = 160;
  static constexpr int kPlainFrames = 22;           // G.726 at 8000 Hz: uploads of 22 frames
  static constexpr std::size_t kTaggedBytes = 900;  // otherwise: uploads from 900 bytes on
  using Emit = std::function<void(const std::uint8_t* data, std::size_t length)>;

  explicit VoiceBatch(const VoiceCoding& coding);
  const VoiceCoding& coding() const { return coding_; }
  // G.726 at rate code 8 goes out as plain uploads (no coding in the header); the rest name
  // their coding.
  bool PlainUploads() const { return plain_; }
  // Encodes whole frames of `samples` (a multiple of 160) and calls emit for every batch that
  // fills. False when the encoder refused a frame.
  bool Encode(const std::int16_t* pcm, int samples, const Emit& emit);

 private:
  VoiceCoding coding_;
  bool plain_ = false;
  HI_VOICE_ENC_STATE state_{};
  std::vector<std::uint8_t> batch_;
  int frames_ = 0;
};

}  // namespace sendaudio
