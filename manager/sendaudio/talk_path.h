#pragma once
// Which capture path serves a device, from its login reply.
#include "netsource/netlib/device_info_block.h"

namespace sendaudio {

enum TalkPath : int { kPathMp3 = 0, kPathG726 = 1, kPathAlaw = 2, kPathUlaw = 3 };

// Model K73M: MP3; platform "PELO"(N): G.726; "TUVA": by its audio coding (A711, U711, G726),
// another coding MP3; every other device MP3.
int ChoosePath(const netlib::DeviceInfoBlock& device);
// The capture rate of a voice path: 32000 Hz for rate code 32, else 8000.
int VoiceRateOf(const netlib::DeviceInfoBlock& device);
// The voice kit's coder mode of a voice path (G.726 16 kbit/s, A-law, mu-law).
int VoiceModeOf(int path);

}  // namespace sendaudio
