// The session thread: one stream session while the graph runs, its results turned into graph
// events, video into the video source and the recorder, audio into the audio pin's queue.
#include <chrono>
#include <cstring>
#include <exception>

#include "debug/udp_debug_printf.h"
#include "netsource/filter/audio_pin.h"
#include "netsource/filter/device_change_tracker.h"
#include "netsource/filter/filter_body.h"
#include "netsource/filter/session_failure.h"
#include "netsource/filter/silence_fill.h"
#include "netsource/filter/video_pin.h"
#include "netsource/netlib/control_commands.h"
#include "netsource/netlib/serial_data_block.h"

namespace zpt {

namespace r = netlib::result;
using netlib::fourcc;
using Clock = std::chrono::steady_clock;

class SessionRun {
 public:
  SessionRun(CFilterBody& f, const std::atomic<bool>& stop) : f_(f), stop_(stop) {}
  void run();

 private:
  bool setUp();
  void loop();
  void onLogin();
  void onVideo(std::uint32_t word);
  void deliverVideo(const netlib::SessionResults& res, const netlib::DeviceInfoBlock& info);
  void onAudio(const netlib::SessionResults& res);
  void onSilence();
  void deliverAudio(const std::uint8_t* data, std::size_t length, std::uint8_t channels, std::uint8_t rateCode,
                    std::uint8_t bits, bool silent);
  void onControl(const netlib::SessionResults& res);
  bool onError(std::uint32_t error);
  bool fillSilence(std::uint32_t kind);
  // Outside a graph no one is told; the session goes on.
  void post(long code, long p1, long p2) { (void)f_.notifyEvent(code, p1, p2); }

  CFilterBody& f_;
  const std::atomic<bool>& stop_;
  std::unique_ptr<netlib::StreamSession> session_;
  std::shared_ptr<pipeline::VideoSource> video_;
  std::shared_ptr<pipeline::AudioPinQueue> audio_;
  // Record mode is read at every frame: recording may start or stop while the session runs.
  bool recordingVideo() const { return f_.recordMode_.load() && f_.recorder_->running(); }
  bool recordingAudio() const { return recordingVideo() && f_.recorder_->recordAudio(); }
  bool loggedIn_ = false;
  bool propertyChanged_ = false;
  SilenceClock silence_{Clock::now()};
  std::uint32_t lastFrameNumber_ = 0, lastSeconds_ = 0, lastExtra_ = 0;
  bool haveFrame_ = false;
  // The silence made when the device sends none, in the format the audio pin was set up for.
  std::uint8_t silenceBytes_[kSilenceBytes] = {};
  netlib::FourCC silenceFourcc_ = 0;
  std::uint32_t silenceBits_ = 0;
};

bool SessionRun::setUp() {
  FilterSettings s = f_.settingsCopy();
  {
    std::lock_guard<std::mutex> lock(f_.settingsMutex_);
    f_.facts_.signal = {1, 1, 1, 1};
  }
  {
    std::lock_guard<std::mutex> lock(f_.objectsMutex_);
    if (f_.video_->isConnected()) {
      f_.ensureVideoSource();
      f_.videoSource_->reset();
      f_.videoSource_->setOutputFormat(f_.outputFormat_);
      f_.videoSource_->start();
      f_.videoSource_->setDebugIdentity(s.host, s.port);
      video_ = f_.videoSource_;
    }
    if (f_.audio_->isConnected()) {
      if (!f_.audioQueue_) f_.audioQueue_ = std::make_shared<pipeline::AudioPinQueue>();
      f_.audioQueue_->reset();
    } else {
      f_.audioQueue_.reset();
    }
    audio_ = f_.audioQueue_;
  }
  f_.feeder_->reset();
  const bool recordMode = f_.recordMode_.load();
  if (recordMode) f_.attachRecordQueues(s);
  const std::uint32_t flags =
      ((video_ || recordMode) ? 1u : 0u) | ((audio_ || (recordMode && s.recordAudio)) ? 2u : 0u);
  session_ = netlib::StreamSession::create(s.host.c_str(), s.port, s.loginChannel ? s.loginChannel : 1, s.alias.c_str(),
                                           s.user.c_str(), s.password.c_str(), flags);
  if (!session_) return false;
  std::lock_guard<std::mutex> lock(f_.sessionMutex_);
  f_.session_ = session_.get();
  return true;
}

void SessionRun::onLogin() {
  loggedIn_ = true;
  f_.loggedIn_.store(true);
  silence_.heardSound(Clock::now());
  const netlib::DeviceInfoBlock& info = session_->results().deviceInfo;
  std::uint32_t bitrate;
  {
    std::lock_guard<std::mutex> lock(f_.settingsMutex_);
    const std::size_t n = netlib::cameraNameLength(info);
    std::memcpy(f_.facts_.cameraName, info.cameraName, n);
    f_.facts_.cameraName[n] = '\0';
    bitrate = f_.settings_.bitrate;
  }
  post(EC_ZPT_CAMERA_NAME, 0, 0);
  post(EC_ZPT_LOGIN_SUCCESS, 0, 0);
  post(EC_ZPT_BITRATE_CHANGED, long(bitrate), 0);
}

void SessionRun::onVideo(std::uint32_t word) {
  const netlib::SessionResults& res = session_->results();
  const netlib::DeviceInfoBlock& info = res.deviceInfo;
  lastFrameNumber_ = res.frameNumber, lastSeconds_ = res.seconds, lastExtra_ = res.timeExtra;
  DeviceChange change;
  {
    std::lock_guard<std::mutex> lock(f_.settingsMutex_);
    change = DeviceChangeTracker(f_.settings_, f_.facts_).onPicture(info, res.layout, r::eventBitsOf(word));
    if (change.fpsChanged && video_) video_->setFps(int(info.fps));
  }
  for (const GraphEvent& e : change.events) {
    // The layout goes out by value: the graph keeps its own copy until the host frees the event.
    if (e.code == EC_ZPT_WINDOW_POS_CHANGED)
      (void)f_.notifyEventWithPayload(EC_ZPT_WINDOW_POS_CHANGED, change.layout.data(), change.layout.size(), 0);
    else post(e.code, e.param1, e.param2);
  }
  if (change.sizeChanged) {
    propertyChanged_ = true;
    return;
  }
  deliverVideo(res, info);
}

void SessionRun::deliverVideo(const netlib::SessionResults& res, const netlib::DeviceInfoBlock& info) {
  const bool recording = recordingVideo();
  if (!video_ && !recording) return;
  pipeline::FrameRecord* rec = f_.pool_->get(res.payloadLength);
  if (!rec) {
    if (video_) video_->trim();
    f_.feeder_->trimVideo();
    rec = f_.pool_->get(res.payloadLength);
    if (!rec) return;
  }
  f_.pool_->addReference(rec);
  rec->format.codec = info.videoCodec;
  rec->format.frameType = info.frameType;
  rec->format.fps = info.fps;
  rec->format.option35 = info.videoOption35;
  rec->format.bitrate = info.bitrate;
  rec->format.width = info.width;
  rec->format.height = info.height;
  std::memcpy(rec->format.eventBytes, info.eventBytes.data(), 4);
  rec->format.reserved = info.reserved94;
  rec->format.option43 = info.videoOption43;
  rec->frameNumber = res.frameNumber;
  rec->seconds = res.seconds;
  rec->microseconds = res.timeExtra;
  rec->pictureType = res.pictureType;
  const std::uint32_t ev = f_.facts_.lastEvents;
  rec->eventMarks = std::uint8_t(((ev & 0x0F0000u) ? pipeline::kMarkMotion : 0) |
                                 ((ev & r::kDigitalInput) ? pipeline::kMarkDigitalInput : 0));
  std::memcpy(rec->data(), res.payload, res.payloadLength);
  rec->dataLength = std::uint32_t(res.payloadLength);
  rec->tick =
      std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
  const std::uint32_t previous = f_.previousFrameNumber_.exchange(res.frameNumber);
  rec->frameStep = haveFrame_ ? res.frameNumber - previous : 1;
  haveFrame_ = true;
  f_.framesReceived_.fetch_add(1);
  if (video_) video_->put(rec);
  if (recording) {
    const FilterSettings s = f_.settingsCopy();
    const bool skip = s.captureRestriction && ((rec->pictureType == 'B' && s.captureMode != 3) ||
                                               (rec->pictureType == 'P' && s.captureMode == 1));
    if (!skip) f_.feeder_->putVideo(rec);
  }
  f_.pool_->release(rec);
}

void SessionRun::onAudio(const netlib::SessionResults& res) {
  const bool recording = recordingAudio();
  if (!audio_ && !recording) return;
  const netlib::DeviceInfoBlock& info = res.deviceInfo;
  const std::uint32_t rate = netlib::sampleRateOfCode(info.audioRateCode);
  {
    std::lock_guard<std::mutex> lock(f_.settingsMutex_);
    FilterSettings& s = f_.settings_;
    if (info.audioCodec != s.audioFourcc || info.audioChannels != s.audioChannels || rate != s.sampleRate ||
        info.audioBits != s.audioBits) {
      s.audioFourcc = info.audioCodec, s.audioChannels = info.audioChannels;
      s.sampleRate = rate, s.audioBits = info.audioBits;
      propertyChanged_ = true;
    }
  }
  if (propertyChanged_) {
    post(EC_ZPT_AUDIO_FORMAT_CHANGED, 1, 0);
    return;
  }
  deliverAudio(res.payload, res.payloadLength, info.audioChannels, std::uint8_t(info.audioRateCode), info.audioBits,
               false);
}

// A filled frame: in the format in force, never compared with the device's, so it can never
// itself restart the channel.
void SessionRun::onSilence() {
  SoundFormat format;
  {
    std::lock_guard<std::mutex> lock(f_.settingsMutex_);
    const FilterSettings& s = f_.settings_;
    format = {s.audioFourcc, s.audioChannels, s.sampleRate, s.audioBits};
  }
  if (format.fourcc != silenceFourcc_ || format.bits != silenceBits_) {
    makeSilence(format.fourcc, format.bits, silenceBytes_);
    silenceFourcc_ = format.fourcc, silenceBits_ = format.bits;
  }
  deliverAudio(silenceBytes_, sizeof silenceBytes_, std::uint8_t(format.channels),
               std::uint8_t(format.sampleRate / 1000), std::uint8_t(format.bits), true);
}

void SessionRun::deliverAudio(const std::uint8_t* data, std::size_t length, std::uint8_t channels,
                              std::uint8_t rateCode, std::uint8_t bits, bool silent) {
  const bool recording = recordingAudio();
  if (!audio_ && !recording) return;
  pipeline::AudioBuffer scratch;
  pipeline::AudioBuffer* b = audio_ ? audio_->getFreeBuffer() : &scratch;
  if (!b) return;  // the pin is behind: dropped for both
  b->channels = channels;
  b->rateCode = rateCode;
  b->bits = bits;
  b->silent = silent;
  b->frameNumber = lastFrameNumber_, b->seconds = lastSeconds_, b->microseconds = lastExtra_;
  b->dataLength = std::uint32_t(std::min(length, pipeline::kAudioBufferData));
  std::memcpy(b->data, data, b->dataLength);
  if (recording) f_.feeder_->putAudio(*b);
  if (audio_ && !audio_->put(b)) audio_->giveBack(b);
}

void SessionRun::onControl(const netlib::SessionResults& res) {
  if (res.payloadLength < 4) return;
  if (netlib::readFourCC(res.payload) != netlib::tag::kSeri) return;
  netlib::SerialDataView serial;
  if (!netlib::readSerialData(res.payload + 4, res.payloadLength - 4, serial)) return;
  const int type = netlib::serialTypeOf(serial.port);
  if (!type) return;
  std::lock_guard<std::mutex> lock(f_.serialMutex_);
  if (f_.serialCallback_) f_.serialCallback_->OnSerialData(int(serial.channel), type, int(serial.length), serial.data);
}

bool SessionRun::fillSilence(std::uint32_t kind) {
  const auto now = Clock::now();
  if (kind == r::kAudio) {
    silence_.heardSound(now);
    return false;
  }
  return silence_.fillDue(now);
}

bool SessionRun::onError(std::uint32_t error) {
  long code = 0;
  switch (error) {
    case r::kTooManyViewers: code = EC_ZPT_LOGIN_FAIL_OVERMAX; break;
    case r::kAuthRefused: code = EC_ZPT_LOGIN_FAIL_AUTH; break;
    case r::kTimeout: code = EC_ZPT_SERVER_ERROR; break;
    default: code = EC_ZPT_SOCKET_ERROR; break;
  }
  f_.loggedIn_.store(false);
  post(code, 0, 0);
  post(EC_STREAM_ERROR_STOPPED, long(com::E_FAIL), 0);
  return true;
}

void SessionRun::loop() {
  while (!stop_.load()) {
    if (f_.state() == media::State_Stopped) break;
    session_->waitSocket(0, 300000);
    const std::uint32_t word = session_->step();
    if (propertyChanged_) {
      UdpDebugPrintf("bPropertyChanged");
      return;
    }
    if (r::errorOf(word)) {
      onError(r::errorOf(word));
      return;
    }
    switch (r::kindOf(word)) {
      case r::kLoginAccepted:
      case r::kLoginTalkBackRefused: onLogin(); break;
      case r::kVideo: onVideo(word); break;
      case r::kAudio: onAudio(session_->results()); break;
      case r::kOtherControl: onControl(session_->results()); break;
      default: break;
    }
    // A steady picture stream leaves hardly a pass without a result: the filled frame comes
    // after the pass's own result instead of only in place of none.
    if (loggedIn_ && (audio_ || recordingAudio()) && !propertyChanged_ && fillSilence(r::kindOf(word))) onSilence();
  }
}

void SessionRun::run() {
  if (!setUp()) return;
  try {
    loop();
  } catch (...) {
    // Logged with its reason and reported; a worker thread never opens a window.
    const SessionFailure failure = sessionFailureOf(std::current_exception());
    post(failure.event, 0, 0);
    UdpDebugPrintf("[%s, %d] CFilterBody::ProcessNetSessionThread => ProcessNetSessionThread exception !",
                   f_.debugHost().c_str(), f_.debugPort());
    UdpDebugPrintf("[%s, %d] the session ended: %s", f_.debugHost().c_str(), f_.debugPort(), failure.reason.c_str());
  }
  f_.loggedIn_.store(false);
  {
    std::lock_guard<std::mutex> lock(f_.sessionMutex_);
    f_.session_ = nullptr;
  }
  session_->close();
  session_.reset();
}

void CFilterBody::sessionBody(const std::atomic<bool>& stop) {
  SessionRun run(*this, stop);
  run.run();
}

}  // namespace zpt
