#include "voice_batch.h"

#include "talk_path.h"

namespace sendaudio {

VoiceBatch::VoiceBatch(const VoiceCoding& coding) : coding_(coding) {
  plain_ = coding.path == kPathG726 && coding.rateCode == 8;
  (void)HI_VOICE_EncReset(&state_,
                          static_cast<int16_t>(VoiceModeOf(coding.path)));  // VoiceModeOf gives only the kit's modes
}

bool VoiceBatch::Encode(const std::int16_t* pcm, int samples, const Emit& emit) {
  std::uint8_t frame[HI_VOICE_HEADER_BYTES + 2 * kFrameSamples];
  for (int at = 0; at + kFrameSamples <= samples; at += kFrameSamples) {
    const int32_t size = HI_VOICE_EncodeFrame(&state_, pcm + at, kFrameSamples, frame, sizeof frame);
    if (size < 0) return false;
    batch_.insert(batch_.end(), frame, frame + size);
    ++frames_;
    const bool full = plain_ ? frames_ >= kPlainFrames : batch_.size() >= kTaggedBytes;
    if (!full) continue;
    emit(batch_.data(), batch_.size());
    batch_.clear();
    frames_ = 0;
  }
  return true;
}

}  // namespace sendaudio
