#include "netsource/netlib/stream_session.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bytes/little_endian.h"
#include "netsource/netlib/control_commands.h"
#include "netsource/netlib/control_message.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/serial_data_block.h"
#include "netsource/netlib/tcp_connect.h"
#include "netsource/netlib/video_frame_header.h"

namespace netlib {
namespace {

constexpr std::uint64_t kStateLimitSeconds = 3;
constexpr std::uint64_t kKeepAliveSeconds = 3;
constexpr std::uint64_t kBackOffSeconds = 3;
// After a failed connection attempt: a short pause, not a tight reconnect loop.
constexpr std::uint64_t kRetryPauseSeconds = 1;

}  // namespace

using namespace result;

std::unique_ptr<StreamSession> StreamSession::create(const char* host, std::uint16_t port, std::uint8_t channel,
                                                     const char* relayAlias, const char* user, const char* password,
                                                     std::uint32_t streamFlags) {
  if (host == nullptr || user == nullptr) return nullptr;
  if (::strnlen(host, kMaxHostLength + 1) > kMaxHostLength) return nullptr;
  if (::strnlen(user, kUserFieldSize) >= kUserFieldSize) return nullptr;
  if (relayAlias != nullptr && ::strnlen(relayAlias, kAliasFieldSize) >= kAliasFieldSize) {
    return nullptr;
  }
  std::unique_ptr<StreamSession> s(new (std::nothrow) StreamSession());
  if (!s) return nullptr;
  if (credential::makeBlock(password != nullptr ? password : "", nullptr, s->credential_) != 0) {
    return nullptr;
  }
  s->host_ = host;
  s->port_ = port;
  s->channel_ = channel;
  s->user_ = user;
  s->relayAlias_ = relayAlias != nullptr ? relayAlias : "";
  s->streamFlags_ = static_cast<std::uint8_t>(streamFlags & stream_flag::kAll);
  return s;
}

StreamSession::~StreamSession() { close(); }

// --- closing -------------------------------------------------------------------------------

void StreamSession::closeSocketLocked() {
  queue_.clearAll();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void StreamSession::closeSocket() {
  std::lock_guard<std::mutex> lock(sendMutex_);
  closeSocketLocked();
}

int StreamSession::close() {
  if (fd_ >= 0 && state() == kStateStreaming) sendLogout();
  closeSocket();
  receiver_.reset();
  return 0;
}

std::uint32_t StreamSession::fail(std::uint32_t error, bool pause) {
  closeSocket();
  receiver_.reset();
  if (pause) {
    deadline_ = monotonicSeconds() + kRetryPauseSeconds;
    state_ = kStateBackOff;
  } else {
    deadline_ = 0;
    state_ = kStateConnect;
  }
  return withError(error);
}

void StreamSession::applySocketOptions() {
  // Unacknowledged data (our keep-alives to a pulled cable) fails the socket in bounded time.
  unsigned int timeout = silenceLimitMs_;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_USER_TIMEOUT, &timeout, sizeof timeout);
}

// --- waiting and receiving -----------------------------------------------------------------

int StreamSession::waitSocket(long seconds, long microseconds) {
  const int st = state();
  long long ms = seconds * 1000LL + microseconds / 1000;
  if (ms < 0) ms = 0;
  if (st == kStateBackOff) {
    // Nothing to wait for but the pause itself: sleep, bounded by the pause's end.
    // The pause is over once monotonicSeconds() > deadline_, i.e. at deadline_ * 1000 ms.
    const std::uint64_t end = deadline_ * 1000;
    const std::uint64_t now = monotonicMillis();
    const long long left = end > now ? static_cast<long long>(end - now) : 0;
    const long long sleepMs = left < ms ? left : ms;
    if (sleepMs > 0) ::usleep(static_cast<useconds_t>(sleepMs * 1000));
    return 0;
  }
  if (st == kStateConnect || st == kStateSendLogin || st == kStateFailed || fd_ < 0) return 1;
  if (receiver_.hasCompleteMessage()) return 1;
  // A pending connect shows as writable; otherwise write readiness matters only with
  // something queued.
  bool wantWrite = st == kStateConnecting;
  {
    std::lock_guard<std::mutex> lock(sendMutex_);
    wantWrite = wantWrite || !queue_.empty();
  }
  pollfd p{fd_, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
  const int r = ::poll(&p, 1, static_cast<int>(ms > 0x7FFFFFFF ? 0x7FFFFFFF : ms));
  if (r < 0 && errno == EINTR) return 0;
  return r;
}

int StreamSession::receiveMessage() {
  if (fd_ < 0) return -1;
  const int r = receiver_.receive(fd_);
  if (receiver_.lastReceived() > 0) lastHeardMs_ = monotonicMillis();
  if (r < 0) lastFailure_ = receiver_.failure();
  return r;
}

// --- stepping ------------------------------------------------------------------------------

std::uint32_t StreamSession::step() {
  const std::uint64_t now = monotonicSeconds();
  if (state() == kStateStreaming && now > keepAliveDeadline_) {
    keepAliveDeadline_ = now + kKeepAliveSeconds;
    if (sendKeepAlive() < 0) return fail(kSocketFailure, false);
  }
  if (fd_ >= 0) {
    std::unique_lock<std::mutex> lock(sendMutex_);
    const int pushed = queue_.push(fd_);
    lock.unlock();
    if (pushed < 0) return fail(kSocketFailure, state() != kStateStreaming);
  }
  switch (state()) {
    case kStateConnect: return stepConnect(now);
    case kStateConnecting: return stepConnecting(now);
    case kStateSendLogin: return stepSendLogin(now);
    case kStateAwaitReply: return stepAwaitReply(now);
    case kStateStreaming: return stepStreaming();
    case kStateFailed: return stepFailed(now);
    case kStateBackOff: return stepBackOff(now);
    default: return 0;
  }
}

std::uint32_t StreamSession::stepConnect(std::uint64_t now) {
  receiver_.reset();
  int fd = -1;
  int why = 0;
  const int r = asyncConnectTcp(&fd, host_.c_str(), port_, &why);
  if (r < 0) {
    connectError_ = why;
    return fail(kConnectFailed, true);
  }
  {
    std::lock_guard<std::mutex> lock(sendMutex_);
    fd_ = fd;
  }
  if (r == 0) {
    applySocketOptions();
    state_ = kStateSendLogin;
  } else {
    deadline_ = now + kStateLimitSeconds;
    state_ = kStateConnecting;
  }
  return 0;
}

std::uint32_t StreamSession::stepConnecting(std::uint64_t now) {
  if (deadline_ != 0 && now > deadline_) {
    connectError_ = ETIMEDOUT;
    return fail(kTimeout, true);
  }
  pollfd p{fd_, POLLOUT, 0};
  const int r = ::poll(&p, 1, 10);
  if (r < 0) return errno == EINTR ? 0 : fail(kSocketFailure, true);
  if (r == 0) return 0;
  int error = 0;
  socklen_t len = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0 ||
      (p.revents & (POLLERR | POLLHUP)) != 0) {
    connectError_ = error != 0 ? error : ECONNRESET;
    return fail(kSocketFailure, true);
  }
  connectError_ = 0;
  applySocketOptions();
  deadline_ = now + kStateLimitSeconds;
  state_ = kStateSendLogin;
  return 0;
}

std::uint32_t StreamSession::stepSendLogin(std::uint64_t now) {
  if (sendLogin() != 0) return fail(kSocketFailure, true);
  state_ = kStateAwaitReply;
  deadline_ = now + kStateLimitSeconds;
  return 0;
}

std::uint32_t StreamSession::stepAwaitReply(std::uint64_t now) {
  if (deadline_ != 0 && now > deadline_) return fail(kTimeout, true);
  const int r = receiveMessage();
  if (r == MessageReceiver::Failed) return fail(kSocketFailure, true);
  if (r == MessageReceiver::Malformed) return fail(kInvalidMessage, true);
  if (r != MessageReceiver::Control) return 0;  // frames before the answer are dropped
  ControlView c;
  if (!parseControlMessage(receiver_.message(), receiver_.messageLength(), c)) {
    return fail(kInvalidMessage, true);
  }
  if (c.command == tag::kLfai) {
    state_ = kStateFailed;
    const FourCC reason = c.payloadLength >= 4 ? readFourCC(c.payload) : 0;
    return withError(reason == tag::kOvmx ? kTooManyViewers : kAuthRefused);
  }
  if (c.command != tag::kLsuc) return 0;
  if (c.payloadLength < kDeviceInfoSize) return fail(kInvalidMessage, true);
  if (!relayAlias_.empty()) {
    std::uint8_t alias[4] = {0, 0, 0, 0};
    std::memcpy(alias, relayAlias_.data(), relayAlias_.size() < 4 ? relayAlias_.size() : 4);
    if (std::memcmp(c.payload, alias, 4) != 0) {
      state_ = kStateFailed;
      return withError(kAuthRefused);
    }
  }
  results_.deviceInfo = readDeviceInfo(c.payload);
  deadline_ = 0;
  lastHeardMs_ = monotonicMillis();
  state_ = kStateStreaming;
  std::uint8_t flags = streamFlags_.load();
  if ((flags & stream_flag::kTalkBack) != 0 && (results_.deviceInfo.capabilities & capability::kTalkBack) == 0) {
    streamFlags_ = static_cast<std::uint8_t>(flags & ~stream_flag::kTalkBack);
    return withKind(kLoginTalkBackRefused);
  }
  return withKind(kLoginAccepted);
}

std::uint32_t StreamSession::stepStreaming() {
  if (monotonicMillis() - lastHeardMs_ > silenceLimitMs_) return fail(kSocketFailure, false);
  const int r = receiveMessage();
  const std::uint8_t* m = receiver_.message();
  const std::size_t len = receiver_.messageLength();
  switch (r) {
    case MessageReceiver::Failed: return fail(kSocketFailure, false);
    case MessageReceiver::Malformed: return fail(kInvalidMessage, false);
    case MessageReceiver::Control: return onControl(m, len);
    case MessageReceiver::Video: return onVideo(m, len);
    case MessageReceiver::Audio: return onAudio(m, len);
    default: return 0;
  }
}

std::uint32_t StreamSession::stepFailed(std::uint64_t now) {
  closeSocket();
  receiver_.reset();
  state_ = kStateBackOff;
  deadline_ = now + kBackOffSeconds;
  return 0;
}

std::uint32_t StreamSession::stepBackOff(std::uint64_t now) {
  if (deadline_ != 0 && now > deadline_) {
    deadline_ = 0;
    state_ = kStateConnect;
  }
  return 0;
}

// --- streaming messages --------------------------------------------------------------------

std::uint32_t StreamSession::onControl(const std::uint8_t* m, std::size_t len) {
  ControlView c;
  if (!parseControlMessage(m, len, c)) return fail(kInvalidMessage, false);
  const bool fourChannel = results_.deviceInfo.isFourChannel();
  results_.payload = m + kStreamHeaderSize;
  results_.payloadLength = len - kStreamHeaderSize;
  switch (c.command) {
    case tag::kEvbe: return withKind(kEventBegin);
    case tag::kEven: return withKind(kEventEnd);
    case tag::kAck: return withKind(kKeepAlive);
    case tag::kStyp:
      if (c.payloadLength < 1) return fail(kInvalidMessage, false);
      streamFlags_ = static_cast<std::uint8_t>(c.payload[0] & stream_flag::kAll);
      return withKind(kStreamType);
    case tag::kEvnt:
      if (c.payloadLength < (fourChannel ? 4u : 1u)) return fail(kInvalidMessage, false);
      return withKind(kEvent) | eventBits(c.payload);
    case tag::kSeri: {
      SerialDataView serial;
      if (!readSerialData(c.payload, c.payloadLength, serial)) {
        return fail(kInvalidMessage, false);
      }
      return withKind(kOtherControl);
    }
    default: return withKind(kOtherControl);
  }
}

std::uint32_t StreamSession::eventBits(const std::uint8_t* events) {
  DeviceInfoBlock& info = results_.deviceInfo;
  std::uint32_t bits = 0;
  if (info.isFourChannel()) {
    for (int n = 0; n < 4; ++n) {
      if (events[n] & 0x08) bits |= kMotion << n;
      if ((events[n] ^ info.eventBytes[static_cast<std::size_t>(n)]) & 0x40) bits |= kSignalChanged;
      info.eventBytes[static_cast<std::size_t>(n)] = events[n];
    }
    if (events[0] & 0x10) bits |= kDigitalInput;
    return bits;
  }
  const std::uint8_t e = events[0];
  if (e & 0x0F) bits |= kMotion;
  if (e & 0x10) bits |= kDigitalInput;
  if (e & 0x20) bits |= kAlarm;
  if ((e ^ info.eventBytes[0]) & 0x40) bits |= kSignalChanged;
  info.eventBytes[0] = e;
  return bits;
}

std::uint32_t StreamSession::onVideo(const std::uint8_t* m, std::size_t len) {
  const bool fourChannel = results_.deviceInfo.isFourChannel();
  const std::uint32_t headerLength = bytes::load32(m + 4);
  const std::size_t minimum = videoHeaderMinimum(fourChannel);
  if (headerLength < minimum || headerLength > len) return fail(kInvalidMessage, false);
  const VideoFrameHeader h = readVideoHeader(m, fourChannel);

  if (h.seconds != lastSeconds_) {
    results_.framesInLastSecond = frameCounter_;
    frameCounter_ = 0;
    lastSeconds_ = h.seconds;
  }
  ++frameCounter_;
  results_.frameNumber = h.frameNumber;
  results_.seconds = h.seconds;
  results_.timeExtra = h.timeExtra;
  results_.pictureType = h.pictureType;
  results_.payload = m + headerLength;
  results_.payloadLength = len - headerLength;

  DeviceInfoBlock& d = results_.deviceInfo;
  std::uint32_t change = 0;
  auto track = [&change](auto& stored, auto value, std::uint32_t bit) {
    if (stored != value) {
      change |= bit;
      stored = value;
    }
  };
  track(d.videoCodec, h.codec, kChangeCodec);
  track(d.frameType, h.frameType, kChangeFrameType);
  track(d.videoOption35, h.videoOption35, kChangeOption35);
  track(d.bitrate, static_cast<std::uint32_t>(h.bitrate), kChangeBitrate);
  track(d.width, h.width, kChangeWidth);
  track(d.height, h.height, kChangeHeight);
  track(d.videoOption43, h.videoOption43, kChangeOption43);
  track(d.fps, static_cast<std::uint32_t>(h.fps), kChangeFps);

  results_.layout = fourChannel ? m + 48 : nullptr;
  return withKind(kVideo) | change | eventBits(m + 44);
}

std::uint32_t StreamSession::onAudio(const std::uint8_t* m, std::size_t len) {
  if (len < kAudioHeaderSize) return fail(kInvalidMessage, false);
  const AudioFrameHeader h = readAudioHeader(m);
  results_.payload = m + kAudioHeaderSize;
  results_.payloadLength = len - kAudioHeaderSize;
  DeviceInfoBlock& d = results_.deviceInfo;
  std::uint32_t change = 0;
  if (d.audioCodec != h.codec) {
    change |= kChangeAudioCodec;
    d.audioCodec = h.codec;
  }
  if (d.audioChannels != h.channels) {
    change |= kChangeAudioChannels;
    d.audioChannels = h.channels;
  }
  if (d.audioBits != h.bits) {
    change |= kChangeAudioBits;
    d.audioBits = h.bits;
  }
  if (d.audioRateCode != h.rateCode) {
    change |= kChangeAudioRate;
    d.audioRateCode = h.rateCode;
  }
  return withKind(kAudio) | change;
}

}  // namespace netlib
