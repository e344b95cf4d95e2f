#pragma once
// Sound for a device that sends none: after 3000 ms without a sound frame the session thread
// makes one frame of 960 bytes of silence at most every 1000 ms, in the format the audio pin was
// set up for, so the sound chain keeps playing and the channel is never restarted by it.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace zpt {

inline constexpr std::size_t kSilenceBytes = 960;

struct SoundFormat {
  netlib::FourCC fourcc = 0;
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t bits = 0;
};

// The format taken for a device that reports no sound coding at all: G.726 mono from a "3510",
// two-channel Microsoft ADPCM of 4 bits from any other model; 8000 Hz.
SoundFormat soundlessDeviceFormat(netlib::FourCC modelCode);

// 960 bytes that play as silence in the format: zero bytes for ADPCM blocks and 16-bit PCM,
// 0x80 for 8-bit PCM, one voice frame of encoded zeros for G.711 and G.726.
void makeSilence(netlib::FourCC fourcc, std::uint32_t bits, std::uint8_t (&out)[kSilenceBytes]);

// When a filled frame is due.
class SilenceClock {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kEnterAfter{3000};
  static constexpr std::chrono::milliseconds kFillEvery{1000};

  explicit SilenceClock(Clock::time_point now) : lastSound_(now), lastFill_(now) {}
  // A sound frame: leaves silence mode.
  void heardSound(Clock::time_point now);
  // The step brought nothing; true when a filled frame goes out now.
  bool fillDue(Clock::time_point now);
  bool silent() const { return silent_; }

 private:
  Clock::time_point lastSound_, lastFill_;
  bool silent_ = false;
};

}  // namespace zpt
