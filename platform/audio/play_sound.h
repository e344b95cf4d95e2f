#pragma once
// Playing a sound file without waiting (the PlaySound idea with an asynchronous file name):
// a new sound replaces the one still playing.
#include <string>

namespace audio {

// Starts playing a PCM WAVE file; false when it cannot be read or there is no sound device.
[[nodiscard]] bool playSoundAsync(const std::string& path);
// Stops the sound that is playing, if any.
void stopSound();

}  // namespace audio
