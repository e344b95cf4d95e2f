#include "talkback_sink.h"

#include "bytes/little_endian.h"

namespace devsim {
namespace {

bool isVoiceCoding(const std::string& c) { return c == "A711" || c == "U711" || c == "G726"; }

}  // namespace

// A device takes voice-kit frames where the sender's rule sends them: the TUVA platform with a
// voice coding, the PELON platform, never the MP3 model K73M.
TalkbackSink::TalkbackSink(const Options& o) {
  const bool pelon = o.platform.rfind("PELO", 0) == 0;
  voiceDevice_ = o.model != "K73M" && (pelon || (o.platform.rfind("TUVA", 0) == 0 && isVoiceCoding(o.audio)));
}

TalkbackSink::~TalkbackSink() {
  if (raw_ != nullptr) std::fclose(raw_);
  if (voice_ != nullptr) std::fclose(voice_);
}

bool TalkbackSink::open(const std::string& path) {
  raw_ = std::fopen(path.c_str(), "wb");
  voice_ = std::fopen((path + ".voice").c_str(), "wb");
  return raw_ != nullptr && voice_ != nullptr;
}

bool TalkbackSink::voiceFrames(std::uint32_t codec) const {
  if (codec == 0) return voiceDevice_;
  const char text[5] = {char(codec), char(codec >> 8), char(codec >> 16), char(codec >> 24), 0};
  return isVoiceCoding(text);
}

void TalkbackSink::take(std::uint32_t codec, const std::uint8_t* data, std::size_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (raw_ != nullptr) {
    std::fwrite(data, 1, length, raw_);
    std::fflush(raw_);
  }
  if (!voiceFrames(codec)) return;
  std::size_t at = 0;
  while (at < length) {
    const std::size_t left = length - at;
    const std::size_t size = left >= 4 ? 4 + 2 * std::size_t(bytes::load16(data + at + 2)) : 0;
    if (left < 4 || bytes::load16(data + at) != 0x0100 || size > left) {
      ++badFrames_;  // the rest of the upload cannot be read
      break;
    }
    if (voice_ != nullptr) std::fwrite(data + at + 4, 1, size - 4, voice_);
    ++frames_;
    at += size;
  }
  if (voice_ != nullptr) std::fflush(voice_);
}

}  // namespace devsim
