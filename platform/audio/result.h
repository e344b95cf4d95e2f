#pragma once
// Results of the sound calls: 0 for success, negative codes for failure (the MMRESULT idea).

namespace audio {

enum Result : int {
  kOk = 0,
  kNoDevice = -1,     // no sound server, or it went away
  kBadFormat = -2,    // a format the layer does not take
  kNotOpen = -3,      // the device is not open
  kInvalid = -4,      // a missing or malformed argument
  kAlreadyOpen = -5,  // open called twice
  kNoMemory = -6,     // no memory or no thread for the device
};

}  // namespace audio
