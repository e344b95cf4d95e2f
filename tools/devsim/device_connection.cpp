#include "device_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "audio_encoder.h"
#include "bytes/little_endian.h"
#include "client_message_json.h"
#include "credential/credential_block.h"
#include "netsource/netlib/audio_frame_header.h"
#include "netsource/netlib/control_message.h"
#include "netsource/netlib/device_info_block.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/serial_data_block.h"
#include "netsource/netlib/video_frame_header.h"
#include "resolution_codes.h"
#include "send_times.h"
#include "video_encoder.h"

namespace devsim {
namespace {

using Clock = std::chrono::steady_clock;
using netlib::fourccOf;
using netlib::readFourCC;

constexpr std::uint32_t kVideoHeaderLength = 69;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

struct DeviceConnection::Media {
  std::unique_ptr<VideoEncoder> video;
  std::unique_ptr<AudioEncoder> audio;
};

DeviceConnection::DeviceConnection(int fd, int id, const Options& options, Counters& counters, ClientLog& log,
                                   DeviceState& device, TalkbackSink& talkback, const std::atomic<bool>& stop)
    : fd_(fd),
      id_(id),
      o_(options),
      counters_(counters),
      log_(log),
      device_(device),
      talkback_(talkback),
      stop_(stop) {}

DeviceConnection::~DeviceConnection() {
  if (viewer_) --counters_.viewers;
  delete media_;
  ::close(fd_);
}

bool DeviceConnection::sendAll(const std::uint8_t* data, std::size_t length) {
  // A client that takes nothing for 5 s is given up.
  std::size_t off = 0;
  const auto start = Clock::now();
  while (off < length) {
    if (stop_ || secondsSince(start) > 5) return false;
    const ssize_t n = ::send(fd_, data + off, length - off, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      off += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, 100);
  }
  return true;
}

bool DeviceConnection::sendControl(const char* command, const std::vector<std::uint8_t>& payload) {
  std::vector<std::uint8_t> m(netlib::kControlHeaderSize + payload.size());
  netlib::buildControlMessage(fourccOf(command), payload.data(), payload.size(), m.data(), m.size());
  return sendAll(m);
}

void DeviceConnection::logMessage(const std::vector<std::uint8_t>& m) { log_.write(describeClientMessage(id_, m)); }

bool DeviceConnection::readLogin(std::vector<std::uint8_t>& login) {
  const auto start = Clock::now();
  while (!stop_ && secondsSince(start) < 10) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    std::vector<std::uint8_t> m;
    MessageReader::Result r;
    while ((r = reader_.next(fd_, m)) == MessageReader::Message) {
      logMessage(m);
      if (m.size() >= 20 && readFourCC(m.data()) == netlib::tag::kCtrl &&
          readFourCC(m.data() + 16) == netlib::tag::kLogi) {
        login = m;
        return true;
      }
    }
    if (r == MessageReader::Closed || r == MessageReader::Invalid) return false;
  }
  return false;
}

DeviceConnection::LoginVerdict DeviceConnection::judge(const std::vector<std::uint8_t>& m) {
  netlib::LoginRequest login;
  if (!netlib::readLoginRequest(m.data() + 20, m.size() - 20, login)) return LoginVerdict::Auth;
  credential::Block plain = login.credential;
  credential::unscramble(plain);
  char password[credential::kMaxPasswordLength + 1];
  credential::passwordOf(plain, password);
  if (o_.user != login.user || o_.password != password) return LoginVerdict::Auth;
  if (!o_.alias.empty() && (!login.hasAlias || o_.alias != login.relayAlias)) return LoginVerdict::Auth;
  if (counters_.viewers.fetch_add(1) >= o_.maxViewers) {
    --counters_.viewers;
    return LoginVerdict::Overmax;
  }
  viewer_ = true;
  flags_ = login.streamFlags;
  talkBackAllowed_ = o_.talkBack && (flags_ & netlib::stream_flag::kTalkBack) != 0;
  return LoginVerdict::Accepted;
}

bool DeviceConnection::run() {
  std::vector<std::uint8_t> login;
  if (!readLogin(login)) return false;
  if (o_.misbehave == Misbehaviour::SilentLogin) {
    drainUntilClosed(30);
    return false;
  }
  const LoginVerdict verdict = judge(login);
  if (verdict != LoginVerdict::Accepted) {
    ++counters_.refused;
    sendControl("LFAI", {static_cast<std::uint8_t>(verdict == LoginVerdict::Overmax ? 'O' : 'A'),
                         static_cast<std::uint8_t>(verdict == LoginVerdict::Overmax ? 'V' : 'U'),
                         static_cast<std::uint8_t>(verdict == LoginVerdict::Overmax ? 'M' : 'T'),
                         static_cast<std::uint8_t>(verdict == LoginVerdict::Overmax ? 'X' : 'H')});
    drainUntilClosed(5);
    return false;
  }

  netlib::DeviceInfoBlock d;
  d.modelCode = o_.alias.empty() ? fourccOf(o_.model.c_str()) : fourccOf(o_.alias.c_str());
  d.capabilities = o_.talkBack ? netlib::capability::kTalkBack : 0;
  d.platformName = fourccOf(o_.platform.c_str());
  std::strncpy(d.cameraName, o_.camera.c_str(), sizeof d.cameraName - 1);
  d.channelCount = static_cast<std::uint8_t>(o_.channels);
  const std::string videoCode = o_.video == "H264F" ? "H264" : o_.video;
  d.videoCodec = o_.video == "none" ? 0 : fourccOf(videoCode.c_str());
  d.frameType = static_cast<std::uint8_t>(o_.frameType);
  // A setting a client changed stays in force for later logins, as on a camera.
  fps_ = counters_.fps ? counters_.fps.load() : o_.fps;
  bitrate_ = counters_.bitrate ? counters_.bitrate.load() : o_.bitrateKbps;
  d.fps = static_cast<std::uint32_t>(fps_);
  d.bitrate = static_cast<std::uint32_t>(bitrate_);
  width_ = counters_.resized ? (o_.width / 2) & ~1 : o_.width;
  height_ = counters_.resized ? (o_.height / 2) & ~3 : o_.height;
  if (counters_.width) width_ = counters_.width, height_ = counters_.height;
  d.width = static_cast<std::uint16_t>(width_);
  d.height = static_cast<std::uint16_t>(height_);
  d.audioCodec = o_.audio == "none" ? 0 : fourccOf(o_.audio.c_str());
  media_ = new Media();
  std::string error;
  if (o_.audio != "none") {
    media_->audio = AudioEncoder::open(o_.audio, o_.audioRate, o_.audioChannels, error);
    if (!media_->audio) std::fprintf(stderr, "devsim: %s\n", error.c_str());
  }
  const bool voice = o_.audio == "A711" || o_.audio == "U711" || o_.audio == "G726";
  d.audioChannels = static_cast<std::uint8_t>(voice ? 1 : o_.audioChannels);
  d.audioBits = static_cast<std::uint8_t>(media_->audio ? media_->audio->bitsPerSample() : 0);
  d.audioRateCode = static_cast<std::uint32_t>(o_.audioRate / 1000);
  if (o_.video != "none") {
    const int codedHeight = o_.video == "H264F" ? height_ / 2 : height_;
    media_->video = VideoEncoder::open(videoCode, width_, codedHeight, fps_, bitrate_, o_.frameType, error);
    if (!media_->video) std::fprintf(stderr, "devsim: %s\n", error.c_str());
    else media_->video->setTint(o_.tint);
  }
  std::vector<std::uint8_t> info(netlib::kDeviceInfoSize);
  netlib::writeDeviceInfo(d, info.data());
  if (!sendControl("LSUC", info)) return true;
  ++counters_.logins;
  stream();
  return true;
}

void DeviceConnection::drainUntilClosed(double seconds) {
  const auto start = Clock::now();
  std::vector<std::uint8_t> m;
  while (!stop_ && secondsSince(start) < seconds) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    MessageReader::Result r;
    while ((r = reader_.next(fd_, m)) == MessageReader::Message) logMessage(m);
    if (r == MessageReader::Closed || r == MessageReader::Invalid) return;
  }
}

bool DeviceConnection::handleIncoming() {
  std::vector<std::uint8_t> m;
  MessageReader::Result r;
  while ((r = reader_.next(fd_, m)) == MessageReader::Message) {
    logMessage(m);
    const netlib::FourCC type = readFourCC(m.data());
    if (type == netlib::tag::kCtrl && m.size() >= 20) {
      const netlib::FourCC command = readFourCC(m.data() + 16);
      if (command == netlib::tag::kAck) {
        ++counters_.keepAlives;
        if (!sendControl("ACK_", {})) return false;
      } else if (command == netlib::tag::kLogo) {
        return false;
      } else if (command == netlib::tag::kPctl) {
        ++counters_.cameraControls;
        device_.onCameraControl(m.data() + 20, m.size() - 20);
      } else if (command == netlib::tag::kDout && m.size() >= 24) {
        device_.onDigitalOutput(bytes::load32(m.data() + 20));
      } else if (o_.applySettings && m.size() >= 24 && media_ && media_->video &&
                 !applySetting(command, bytes::load32(m.data() + 20))) {
        return false;
      }
    } else if (type == netlib::tag::kAudi && m.size() >= netlib::kAudioHeaderSize && talkBackAllowed_) {
      ++counters_.uploads;
      counters_.uploadBytes += m.size() - netlib::kAudioHeaderSize;
      talkback_.take(readFourCC(m.data() + 16), m.data() + netlib::kAudioHeaderSize,
                     m.size() - netlib::kAudioHeaderSize);
    }
  }
  return r == MessageReader::NeedMore;
}

std::vector<std::uint8_t> DeviceConnection::eventBytes() const {
  if (o_.model == "K79M") {
    std::vector<std::uint8_t> e(4, 0);
    for (int ch = 0; ch < o_.channels; ++ch) e[static_cast<std::size_t>(ch)] = motion_ ? 0x08 : 0;
    if (input_) e[0] |= 0x10;
    return e;
  }
  return {static_cast<std::uint8_t>((motion_ ? 0x01 : 0) | (input_ ? 0x10 : 0))};
}

// A new picture size in mid-stream, as when the device's resolution is changed.
bool DeviceConnection::resize() {
  width_ = (o_.width / 2) & ~1;
  height_ = (o_.height / 2) & ~3;
  counters_.resized = true;
  return reopenEncoder();
}

bool DeviceConnection::reopenEncoder() {
  std::string error;
  const std::string code = o_.video == "H264F" ? "H264" : o_.video;
  media_->video = VideoEncoder::open(code, width_, o_.video == "H264F" ? height_ / 2 : height_, fps_, bitrate_,
                                     o_.frameType, error);
  if (!media_->video) std::fprintf(stderr, "devsim: %s\n", error.c_str());
  else media_->video->setTint(o_.tint);
  return media_->video != nullptr;
}

bool DeviceConnection::applySetting(netlib::FourCC command, std::uint32_t value) {
  if (command == netlib::tag::kVbit) {
    if (value < 16 || value > 65535) return true;  // no encoder takes it; the stream goes on
    bitrate_ = static_cast<int>(value);
    counters_.bitrate = bitrate_;
    return reopenEncoder();
  }
  if (command == netlib::tag::kSfps) {
    if (value < 1 || value > 30) return true;
    fps_ = static_cast<int>(value);
    counters_.fps = fps_;
    return reopenEncoder();
  }
  if (command == netlib::tag::kVres) {
    const auto [w, h] = sizeOfResolutionCode(value);
    if (w == 0 || (w == width_ && h == height_)) return true;
    if (o_.video == "H263" && !VideoEncoder::isH263Size(w, h)) return true;
    width_ = w, height_ = h;
    counters_.width = w;
    counters_.height = h;
    return reopenEncoder();
  }
  return true;
}

bool DeviceConnection::sendVideo() {
  CodedPicture pictures[2];
  std::string error;
  const int fields = o_.video == "H264F" ? 2 : 1;
  if (o_.resizeAfter > 0 && framesSent_ == static_cast<std::uint64_t>(o_.resizeAfter) * fields && !counters_.resized &&
      !resize())
    return false;
  for (int i = 0; i < fields; ++i) {
    if (!media_->video->encode(pictures[i], error)) {
      std::fprintf(stderr, "devsim: %s\n", error.c_str());
      return false;
    }
  }
  ++frameNumber_;
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(wall).count();
  const std::vector<std::uint8_t> events = eventBytes();
  for (int i = 0; i < fields; ++i) {
    const CodedPicture& pic = pictures[i];
    netlib::VideoFrameHeader h;
    h.codec = fourccOf(o_.video == "H264F" ? "H264" : o_.video.c_str());
    h.frameNumber = frameNumber_;  // both fields of a frame share its number
    h.seconds = static_cast<std::uint32_t>(us / 1000000);
    h.timeExtra = static_cast<std::uint32_t>(us % 1000000);
    h.frameType = static_cast<std::uint8_t>(o_.frameType);
    h.pictureType = static_cast<std::uint8_t>(pic.pictureType());
    h.fps = static_cast<std::uint8_t>(fps_);
    h.bitrate = static_cast<std::uint16_t>(bitrate_);
    h.width = static_cast<std::uint16_t>(width_);
    h.height = static_cast<std::uint16_t>(height_);
    for (std::size_t e = 0; e < events.size(); ++e) h.events[e] = events[e];
    h.layout = {0, 1, 2, 3, 1, 0};
    std::vector<std::uint8_t> m(kVideoHeaderLength + pic.data.size());
    netlib::writeVideoHeader(h, kVideoHeaderLength, static_cast<std::uint32_t>(pic.data.size()), m.data());
    std::copy(pic.data.begin(), pic.data.end(), m.begin() + kVideoHeaderLength);
    if (o_.misbehave == Misbehaviour::CloseMidMessage && framesSent_ >= static_cast<std::uint64_t>(o_.misbehaveAfter)) {
      sendAll(m.data(), m.size() / 2);
      return false;
    }
    if (!sendAll(m)) return false;
    ++counters_.videoFrames;
    ++framesSent_;
  }
  recordSendTime(id_, frameNumber_);
  return true;
}

bool DeviceConnection::sendAudio() {
  std::vector<std::uint8_t> data;
  std::string error;
  if (!media_->audio->next(data, error)) return false;
  netlib::AudioFrameHeader h;
  h.codec = fourccOf(o_.audio.c_str());
  h.channels = static_cast<std::uint8_t>(o_.audio == "MPCM" || o_.audio == "IPCM" ? o_.audioChannels : 1);
  h.bits = static_cast<std::uint8_t>(media_->audio->bitsPerSample());
  h.rateCode = static_cast<std::uint16_t>(o_.audioRate / 1000);
  std::vector<std::uint8_t> m(netlib::kAudioHeaderSize + data.size());
  netlib::writeAudioHeader(h, static_cast<std::uint32_t>(data.size()), m.data());
  std::copy(data.begin(), data.end(), m.begin() + netlib::kAudioHeaderSize);
  if (!sendAll(m)) return false;
  ++counters_.audioFrames;
  if (!media_->video) ++framesSent_;
  return true;
}

bool DeviceConnection::sendEvent() {
  if (!sendControl("EVNT", eventBytes())) return false;
  ++counters_.events;
  return true;
}

bool DeviceConnection::sendSerial() {
  const std::string text = "devsim serial " + std::to_string(serialCount_) + "\r\n";
  std::vector<std::uint8_t> p(netlib::kSerialHeaderSize + text.size());
  netlib::writeSerialData(fourccOf(serialCount_ % 2 == 0 ? "P232" : "P485"), 1,
                          reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint32_t>(text.size()),
                          p.data(), p.size());
  ++serialCount_;
  if (!sendControl("SERI", p)) return false;
  ++counters_.serial;
  return true;
}

bool DeviceConnection::misbehave() {
  switch (o_.misbehave) {
    case Misbehaviour::Oversized: {
      std::vector<std::uint8_t> m(64, 0);
      netlib::StreamMsgHeader h{netlib::tag::kVide, kVideoHeaderLength, 2000000, 1};
      netlib::writeStreamHeader(h, m.data());
      sendAll(m);
      drainUntilClosed(10);
      return false;
    }
    case Misbehaviour::Malformed: {
      // A video header shorter than its event bytes.
      std::vector<std::uint8_t> m(44 + 10, 0);
      netlib::StreamMsgHeader h{netlib::tag::kVide, 44, 10, 1};
      netlib::writeStreamHeader(h, m.data());
      sendAll(m);
      drainUntilClosed(10);
      return false;
    }
    case Misbehaviour::Stall: {
      // Keep the connection, send nothing, read nothing.
      const auto start = Clock::now();
      while (!stop_ && secondsSince(start) < 60) {
        pollfd p{fd_, POLLRDHUP, 0};
        if (::poll(&p, 1, 100) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) break;
      }
      return false;
    }
    default: return true;
  }
}

void DeviceConnection::stream() {
  const bool wantVideo = (flags_ & netlib::stream_flag::kVideo) != 0 && media_->video != nullptr;
  const bool wantAudio = (flags_ & netlib::stream_flag::kAudio) != 0 && media_->audio != nullptr;
  const auto start = Clock::now();
  double videoPeriod = 1.0 / fps_;
  const double audioPeriod = media_->audio ? double(media_->audio->samplesPerMessage()) / o_.audioRate : 1;
  double nextVideo = 0, nextAudio = 0;
  double nextMotion = o_.motionEvery, nextInput = o_.inputEvery, nextSerial = o_.serialEvery;
  const bool timedMisbehaviour = o_.misbehave == Misbehaviour::Oversized || o_.misbehave == Misbehaviour::Malformed ||
                                 o_.misbehave == Misbehaviour::Stall;
  bool mediaDone = false;
  while (!stop_) {
    if (timedMisbehaviour && framesSent_ >= static_cast<std::uint64_t>(o_.misbehaveAfter)) {
      misbehave();
      return;
    }
    if (o_.maxFrames > 0 && frameNumber_ >= static_cast<std::uint64_t>(o_.maxFrames)) {
      mediaDone = true;
    }
    const double now = secondsSince(start);
    double due = now + 0.1;
    // After --max-frames nothing is due any more: only keep-alives are answered, so the
    // wait is the client's (the times of the media left behind would make it 0).
    if (!mediaDone) {
      if (wantVideo) due = std::min(due, nextVideo);
      if (wantAudio) due = std::min(due, nextAudio);
      if (o_.motionEvery > 0) due = std::min(due, nextMotion);
      if (o_.inputEvery > 0) due = std::min(due, nextInput);
      if (o_.serialEvery > 0) due = std::min(due, nextSerial);
    }
    const int waitMs = due > now ? static_cast<int>((due - now) * 1000) + 1 : 0;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) > 0 && !handleIncoming()) return;
    if (mediaDone) continue;
    const double t = secondsSince(start);
    if (o_.motionEvery > 0 && t >= nextMotion) {
      motion_ = !motion_;
      nextMotion += o_.motionEvery;
      if (!sendEvent()) return;
    }
    if (o_.inputEvery > 0 && t >= nextInput) {
      input_ = !input_;
      nextInput += o_.inputEvery;
      if (!sendEvent()) return;
    }
    if (o_.serialEvery > 0 && t >= nextSerial) {
      nextSerial += o_.serialEvery;
      if (!sendSerial()) return;
    }
    if (wantVideo && t >= nextVideo) {
      videoPeriod = 1.0 / fps_;  // SFPS may have changed it
      nextVideo += videoPeriod;
      if (!sendVideo()) return;
    }
    if (wantAudio && t >= nextAudio) {
      nextAudio += audioPeriod;
      if (!sendAudio()) return;
    }
    if (!wantVideo && !wantAudio && timedMisbehaviour && t > 1) {
      misbehave();
      return;
    }
  }
}

}  // namespace devsim
