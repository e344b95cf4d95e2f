#pragma once
// The sound server (PulseAudio, found the usual way: PULSE_SERVER or the user's session).
// Device counts stand for the Windows wave and mixer device counts: without a server all are 0
// and callers take their no-audio paths.

namespace audio {

// Number of playback devices (sinks).
int outputDeviceCount();
// Number of capture devices (sources, including the monitors of sinks).
int inputDeviceCount();
// Number of sound cards with a mixer: the playback device count.
int mixerDeviceCount();

}  // namespace audio
