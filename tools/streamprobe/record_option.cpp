#include "record_option.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <openssl/evp.h>

#include "netsource/netlib/control_commands.h"
#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/record_feeder.h"
#include "netsource/pipeline/recorder_thread.h"
#include "win/error.h"

namespace streamprobe {

using namespace netlib::result;

const char kRecordUsage[] =
    "  --record FILE        record what arrives into FILE (AVI)\n"
    "  --index              write the event index beside it (FILE up to its last dot + .idx)\n"
    "  --record-audio       record the sound too (asks for audio)\n"
    "  --event-mode M       record only around events: motion or dio\n"
    "  --post-seconds N     seconds recorded after an event (default 0)\n"
    "  --video-md5 FILE     with --record: the MD5 of every video frame received, one a line\n"
    "  With --record the end line is followed by recorded_video=N recorded_audio=N;\n"
    "  recorder reports print record_event=CODE param1=P1 param2=P2 as they happen.\n";

bool parseRecordOption(int argc, char** argv, int& i, RecordOptions& o, bool& ok) {
  const std::string a = argv[i];
  ok = true;
  if (a == "--index") {
    o.index = true;
    return true;
  }
  if (a == "--record-audio") {
    o.audio = true;
    return true;
  }
  if (a != "--record" && a != "--event-mode" && a != "--post-seconds" && a != "--video-md5") return false;
  if (i + 1 >= argc) {
    ok = false;
    return true;
  }
  const std::string v = argv[++i];
  if (a == "--record") {
    o.file = v;
    ok = !v.empty();
  } else if (a == "--video-md5") {
    o.videoMd5File = v;
    ok = !v.empty();
  } else if (a == "--event-mode") {
    o.eventMode = v;
    ok = v == "motion" || v == "dio";
  } else {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    ok = *end == '\0' && n >= 0 && n <= 86400;
    o.postSeconds = static_cast<std::uint32_t>(n);
  }
  return true;
}

struct ProbeRecorder::State {
  RecordOptions options;
  std::shared_ptr<pipeline::FramePool> pool = std::make_shared<pipeline::FramePool>();
  std::shared_ptr<pipeline::RecordFeeder> feeder = std::make_shared<pipeline::RecordFeeder>();
  std::shared_ptr<pipeline::RecordVideoQueue> video;
  std::shared_ptr<pipeline::RecordAudioQueue> audio;
  std::unique_ptr<pipeline::RecorderThread> recorder;
  std::atomic<bool> failed{false};
  bool haveFrame = false;
  std::uint32_t lastFrame = 0, lastSeconds = 0, lastMicroseconds = 0;
  pipeline::AudioBuffer scratch;
  std::uint64_t dropped = 0;
  std::FILE* md5 = nullptr;
  ~State() {
    if (md5 != nullptr) std::fclose(md5);
  }
};

namespace {

// The reason of a recorder report in words, with the system's number beside it.
std::string recordFailureText(long code, long reason, long error) {
  if (code == pipeline::EC_ERRORABORT) return "the disk is full";
  if (error != 0) {
    char number[16];
    std::snprintf(number, sizeof number, " (%ld)", error);
    return win::errorText(static_cast<win::ErrorCode>(error)) + number;
  }
  switch (reason) {
    case pipeline::kFailNoFileName: return "no file name";
    case pipeline::kFailPathNotFound: return "the recorder has nothing to record";
    default: return "internal error";
  }
}

void writeMd5(std::FILE* out, const std::uint8_t* data, std::size_t length) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(data, length, digest, &n, EVP_md5(), nullptr);
  for (unsigned int i = 0; i < n; ++i) std::fprintf(out, "%02x", digest[i]);
  std::fputc('\n', out);
}

}  // namespace

ProbeRecorder::ProbeRecorder(const RecordOptions& options) : s_(std::make_unique<State>()) { s_->options = options; }

ProbeRecorder::~ProbeRecorder() = default;

bool ProbeRecorder::start(const netlib::DeviceInfoBlock& d) {
  State& s = *s_;
  if (!s.options.videoMd5File.empty()) {
    s.md5 = std::fopen(s.options.videoMd5File.c_str(), "w");
    if (s.md5 == nullptr) {
      std::fprintf(stderr, "streamprobe: cannot write %s\n", s.options.videoMd5File.c_str());
      return false;
    }
  }
  s.video = std::make_shared<pipeline::RecordVideoQueue>(s.pool);
  s.feeder->reset();
  s.feeder->attachVideoQueue(s.video);
  if (s.options.audio) {
    s.audio = std::make_shared<pipeline::RecordAudioQueue>();
    s.feeder->attachAudioQueue(s.audio);
  }
  const bool motion = s.options.eventMode == "motion", input = s.options.eventMode == "dio";
  s.feeder->setEvents(input, motion, s.options.postSeconds, s.options.postSeconds);
  State* state = &s;
  s.recorder = std::make_unique<pipeline::RecorderThread>(s.feeder, [state](long code, long p1, long p2) {
    std::printf("record_event=%ld param1=0x%lx param2=%ld\n", code,
                static_cast<unsigned long>(static_cast<std::uint32_t>(p1)), p2);
    std::fflush(stdout);
    if (code == pipeline::EC_ERRORABORT || code == pipeline::EC_ZPT_RECORDING_FAILED) {
      state->failed = true;
      std::fprintf(stderr, "streamprobe: recording to %s failed: %s\n", state->options.file.c_str(),
                   recordFailureText(code, p1, p2).c_str());
    }
  });
  s.recorder->setPath(s.options.file);
  if (s.options.index) {
    const std::size_t dot = s.options.file.find_last_of('.');
    const std::size_t slash = s.options.file.find_last_of('/');
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? s.options.file.substr(0, dot)
                                 : s.options.file;
    s.recorder->setIndexPath((base + ".idx").c_str());
    s.recorder->setSaveIndex(true);
  }
  recording::StreamDescription a;
  a.fourcc = d.audioCodec;
  a.channels = d.audioChannels;
  a.bits = d.audioBits;
  a.sampleRate = netlib::sampleRateOfCode(d.audioRateCode);
  s.recorder->setAudioFormat(a);
  s.recorder->setRecordAudio(s.options.audio);
  if (!s.recorder->start()) {
    std::fprintf(stderr, "streamprobe: recording to %s failed: the recorder thread did not start\n",
                 s.options.file.c_str());
    return false;
  }
  return true;
}

void ProbeRecorder::onStep(const netlib::StreamSession& session, std::uint32_t word) {
  State& s = *s_;
  const netlib::SessionResults& r = session.results();
  if (kindOf(word) == kVideo) {
    if (s.md5 != nullptr) writeMd5(s.md5, r.payload, r.payloadLength);
    pipeline::FrameRecord* rec = s.pool->get(r.payloadLength);
    if (rec == nullptr) {
      s.video->trim();
      rec = s.pool->get(r.payloadLength);
    }
    if (rec == nullptr) {
      ++s.dropped;
      return;
    }
    const netlib::DeviceInfoBlock& d = r.deviceInfo;
    rec->format.codec = d.videoCodec;
    rec->format.frameType = d.frameType;
    rec->format.fps = d.fps;
    rec->format.bitrate = d.bitrate;
    rec->format.width = d.width;
    rec->format.height = d.height;
    rec->frameNumber = r.frameNumber;
    rec->seconds = r.seconds;
    rec->microseconds = r.timeExtra;
    rec->pictureType = r.pictureType;
    const std::uint32_t events = eventBitsOf(word);
    rec->eventMarks = static_cast<std::uint8_t>(((events & 0x000F0000) ? pipeline::kMarkMotion : 0) |
                                                ((events & kDigitalInput) ? pipeline::kMarkDigitalInput : 0));
    rec->frameStep = s.haveFrame ? r.frameNumber - s.lastFrame : 0;
    rec->dataLength = static_cast<std::uint32_t>(r.payloadLength);
    std::copy(r.payload, r.payload + r.payloadLength, rec->data());
    s.haveFrame = true;
    s.lastFrame = r.frameNumber;
    s.lastSeconds = r.seconds;
    s.lastMicroseconds = r.timeExtra;
    s.pool->addReference(rec);  // held while it is handed out
    s.feeder->putVideo(rec);
    s.pool->release(rec);
  } else if (kindOf(word) == kAudio && s.audio) {
    const netlib::DeviceInfoBlock& d = r.deviceInfo;
    pipeline::AudioBuffer& b = s.scratch;
    b.channels = d.audioChannels;
    b.rateCode = static_cast<std::uint8_t>(d.audioRateCode);
    b.bits = d.audioBits;
    b.frameNumber = s.lastFrame;
    b.seconds = s.lastSeconds;
    b.microseconds = s.lastMicroseconds;
    const std::size_t n = std::min(r.payloadLength, pipeline::kAudioBufferData);
    b.dataLength = static_cast<std::uint32_t>(n);
    std::copy(r.payload, r.payload + n, b.data);
    s.feeder->putAudio(b);
  }
}

bool ProbeRecorder::finish() {
  State& s = *s_;
  // What is still queued goes to the file first (bounded).
  for (int i = 0; i < 200 && s.recorder && s.recorder->running() && s.video->queued() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (s.recorder) s.recorder->stop();
  const std::uint64_t video = s.recorder ? s.recorder->recordedVideo() : 0;
  const std::uint64_t audio = s.recorder ? s.recorder->recordedAudio() : 0;
  std::printf("recorded_video=%llu recorded_audio=%llu\n", static_cast<unsigned long long>(video),
              static_cast<unsigned long long>(audio));
  std::fflush(stdout);
  return !s.failed;
}

}  // namespace streamprobe
