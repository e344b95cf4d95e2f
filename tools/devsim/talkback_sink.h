#pragma once
// Talk-back uploads as the device takes them: with --talkback-out FILE every upload's sound data
// goes to FILE and, when they are voice-kit frames, the frames' data (headers stripped) to
// FILE.voice. Frames are counted, and frames whose header is wrong or runs past the upload.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "options.h"

namespace devsim {

class TalkbackSink {
 public:
  explicit TalkbackSink(const Options& o);
  ~TalkbackSink();
  bool open(const std::string& path);
  // One upload: the coding its header names (0 for none) and its sound data.
  void take(std::uint32_t codec, const std::uint8_t* data, std::size_t length);
  std::uint64_t frames() const { return frames_; }
  std::uint64_t badFrames() const { return badFrames_; }

 private:
  bool voiceFrames(std::uint32_t codec) const;
  bool voiceDevice_ = false;
  std::mutex mutex_;
  std::FILE* raw_ = nullptr;
  std::FILE* voice_ = nullptr;
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<std::uint64_t> badFrames_{0};
};

}  // namespace devsim
