#pragma once
// The board's audio path as the bridge test uses it: input device, encoder channel, decoder
// channel, output device. The board's media kit is not on this machine; this is a software
// stand-in with the same operations and payload types: the "microphone" plays 16-bit mono PCM
// from "/dev/sim/audio_in.pcm" (in a loop; silence without it), the encoder makes G.711 frames
// with the kit's 4-byte frame header, and the output appends decoded PCM to
// "/dev/sim/audio_out.pcm" (device paths).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mqt {

enum : int { PT_G711A = 19, PT_G711U = 20, PT_G726 = 21, PT_LPCM = 23, PT_ADPCM = 49 };

struct AudioParams {
  uint32_t payloadType = 0, sampleRate = 0, micIn = 0, micVolume = 0, adVolume = 0, daVolume = 0;
};

// 0, or -1 (unsupported rate or payload type).
int StartAudio(int mode, const AudioParams& p);
int StopAudio();
// Readable when an encoded frame waits; -1 when not encoding.
int AudioEncoderFd();
// One encoded frame (kit header + payload): 0, or -1.
int AudioGetStream(std::vector<uint8_t>* frame);
// One kit frame to the decoder: 0, or -1.
int AudioSendToDecoder(const uint8_t* frame, size_t length);

uint8_t linearToAlaw(int16_t pcm);
uint8_t linearToUlaw(int16_t pcm);
int16_t alawToLinear(uint8_t a);
int16_t ulawToLinear(uint8_t u);

}  // namespace mqt
