#include "talk_path.h"

#include "codec/voice_kit.h"

namespace sendaudio {

int ChoosePath(const netlib::DeviceInfoBlock& d) {
  using netlib::fourcc;
  if (d.modelCode == fourcc("K73M")) return kPathMp3;
  if (d.platformName == fourcc("PELO")) return kPathG726;
  if (d.platformName != fourcc("TUVA")) return kPathMp3;
  if (d.audioCodec == fourcc("A711")) return kPathAlaw;
  if (d.audioCodec == fourcc("U711")) return kPathUlaw;
  if (d.audioCodec == fourcc("G726")) return kPathG726;
  return kPathMp3;
}

int VoiceRateOf(const netlib::DeviceInfoBlock& d) { return d.audioRateCode == 32 ? 32000 : 8000; }

int VoiceModeOf(int path) {
  switch (path) {
    case kPathAlaw: return HI_VOICE_G711A;
    case kPathUlaw: return HI_VOICE_G711U;
    default: return HI_VOICE_G726_16K;
  }
}

}  // namespace sendaudio
