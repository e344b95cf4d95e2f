#include "netsource/netlib/stream_session.h"

#include <poll.h>

#include <cstring>

#include "netsource/netlib/control_commands.h"
#include "netsource/netlib/control_message.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/monotonic_clock.h"

// Queueing and pushing of outgoing messages; any thread may call these.
namespace netlib {
namespace {
constexpr int kLogoutPushLimitMs = 500;
constexpr std::uint32_t kSequenceWrap = 0xFFFFFFFE;
}  // namespace

StreamSession::Queued StreamSession::queueLocked(SendQueue::Kind kind, const std::uint8_t* message,
                                                 std::size_t length) {
  SendQueue::Slot* slot = queue_.take();
  if (slot == nullptr) return Queued::NoSlot;
  std::memcpy(slot->data.data(), message, length);
  slot->length = length;
  slot->kind = kind;
  queue_.enqueue(slot);
  return queue_.push(fd_) < 0 ? Queued::SendFailed : Queued::Ok;
}

int StreamSession::queueControl(FourCC command, const std::uint8_t* payload, std::size_t length, bool dropWhenFull) {
  std::uint8_t message[kControlHeaderSize + kMaxControlPayload];
  const std::size_t size = buildControlMessage(command, payload, length, message, sizeof message);
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (fd_ < 0) return -2;
  switch (queueLocked(SendQueue::Kind::Control, message, size)) {
    case Queued::Ok: return 0;
    case Queued::NoSlot: return dropWhenFull ? 0 : -3;
    case Queued::SendFailed: return -5;
  }
  return -5;
}

int StreamSession::sendLogin() {
  LoginRequest login;
  login.streamFlags = streamFlags_.load();
  login.channel = channel_;
  std::memcpy(login.user, user_.data(), user_.size());
  login.credential = credential_;
  login.hasAlias = !relayAlias_.empty();
  std::memcpy(login.relayAlias, relayAlias_.data(), relayAlias_.size());
  std::uint8_t payload[kLoginPayloadWithAliasSize];
  const std::size_t size = writeLoginRequest(login, payload, sizeof payload);
  return queueControl(tag::kLogi, payload, size, false);
}

int StreamSession::sendKeepAlive() {
  const int r = queueControl(tag::kAck, nullptr, 0, true);
  if (r == 0) ++keepAlivesSent_;
  return r;
}

int StreamSession::sendLogout() {
  std::uint8_t message[kControlHeaderSize];
  const std::size_t size = buildControlMessage(tag::kLogo, nullptr, 0, message, sizeof message);
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (fd_ < 0) return -2;
  if (state() != kStateStreaming) return -3;
  queue_.clearKeepingStarted();
  SendQueue::Slot* slot = queue_.take();
  if (slot == nullptr) return 0;
  std::memcpy(slot->data.data(), message, size);
  slot->length = size;
  slot->kind = SendQueue::Kind::Control;
  queue_.enqueue(slot);
  // A device that takes no more data must not hold the caller: bounded pushing.
  const std::uint64_t giveUp = monotonicMillis() + kLogoutPushLimitMs;
  while (!queue_.empty()) {
    if (queue_.push(fd_) < 0) return -1;
    if (queue_.empty()) break;
    const std::uint64_t now = monotonicMillis();
    if (now >= giveUp) break;
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(giveUp - now));
  }
  return 0;
}

int StreamSession::sendControl(FourCC command, const void* payload, std::size_t length) {
  if (length > kMaxControlPayload) return -4;
  if (length > 0 && payload == nullptr) return -4;
  return queueControl(command, static_cast<const std::uint8_t*>(payload), length, false);
}

int StreamSession::queueAudio(const AudioFrameHeader& fields, const void* data, std::size_t length) {
  if (length > kMaxAudioUpload) return -4;
  if (length > 0 && data == nullptr) return -4;
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (fd_ < 0) return -2;
  if ((streamFlags_.load() & stream_flag::kTalkBack) == 0) return -3;
  SendQueue::Slot* slot = queue_.take();
  if (slot == nullptr) return 0;  // uploads are dropped for want of a buffer
  AudioFrameHeader h = fields;
  h.sequence = audioSequence_;
  audioSequence_ = audioSequence_ + 1 >= kSequenceWrap ? 0 : audioSequence_ + 1;
  writeAudioHeader(h, static_cast<std::uint32_t>(length), slot->data.data());
  if (length > 0) std::memcpy(slot->data.data() + kAudioHeaderSize, data, length);
  slot->length = kAudioHeaderSize + length;
  slot->kind = SendQueue::Kind::Audio;
  queue_.enqueue(slot);
  return queue_.push(fd_) < 0 ? -5 : 0;
}

int StreamSession::sendAudio(const void* data, std::size_t length) {
  return queueAudio(AudioFrameHeader{}, data, length);
}

int StreamSession::sendAudioEx(FourCC codec, std::uint8_t channels, std::uint8_t bits, std::uint16_t rateCode,
                               const void* data, std::size_t length) {
  AudioFrameHeader h;
  h.codec = codec;
  h.channels = channels;
  h.bits = bits;
  h.rateCode = rateCode;
  return queueAudio(h, data, length);
}

}  // namespace netlib
