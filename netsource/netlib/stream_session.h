#pragma once
// Client side of one device stream session: connect, log in, keep alive, cut the stream into
// messages, queue outgoing messages. The caller drives it: wait on the socket, then step; each
// step does at most one action and returns a result word (netlib/session_result.h).
// One thread steps a session; control commands and uploads may be queued from other threads.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "credential/credential_block.h"
#include "netsource/netlib/audio_frame_header.h"
#include "netsource/netlib/device_info_block.h"
#include "netsource/netlib/fourcc.h"
#include "netsource/netlib/message_receiver.h"
#include "netsource/netlib/screen_layout_block.h"
#include "netsource/netlib/send_queue.h"
#include "netsource/netlib/session_result.h"

namespace netlib {

class TestAccess;

enum SessionState : int {
  kStateConnect = 0,
  kStateConnecting = 1,
  kStateSendLogin = 2,
  kStateAwaitReply = 3,
  kStateStreaming = 4,
  kStateFailed = 5,
  kStateBackOff = 6,
};

// What the last step returned; valid until the next step, on the stepping thread only.
struct SessionResults {
  std::uint32_t framesInLastSecond = 0;
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t timeExtra = 0;
  std::uint8_t pictureType = 0;
  // Video: frame data; audio: sound data; other control: from the command fourcc.
  const std::uint8_t* payload = nullptr;
  std::size_t payloadLength = 0;
  // Four-channel model: the 21 layout bytes of the last video header, else null.
  const std::uint8_t* layout = nullptr;
  DeviceInfoBlock deviceInfo;
};

class StreamSession {
 public:
  static constexpr std::size_t kMaxHostLength = 256;
  static constexpr std::uint32_t kDefaultSilenceLimitMs = 10000;

  // Null when a text is too long (alias 32+, user 16+, password 16+, host 257+) or missing.
  static std::unique_ptr<StreamSession> create(const char* host, std::uint16_t port, std::uint8_t channel,
                                               const char* relayAlias, const char* user, const char* password,
                                               std::uint32_t streamFlags);
  ~StreamSession();
  StreamSession(const StreamSession&) = delete;
  StreamSession& operator=(const StreamSession&) = delete;

  std::uint32_t step();
  int waitSocket(long seconds, long microseconds);
  int receiveMessage();  // 0 incomplete, 1..4 by type, -1 failure, -2 malformed header
  int close();           // logout when streaming, then close; state unchanged

  int sendLogin();
  int sendLogout();
  int sendKeepAlive();
  int sendControl(FourCC command, const void* payload, std::size_t length);
  int sendAudio(const void* data, std::size_t length);
  int sendAudioEx(FourCC codec, std::uint8_t channels, std::uint8_t bits, std::uint16_t rateCode, const void* data,
                  std::size_t length);

  int state() const { return state_.load(std::memory_order_acquire); }
  const SessionResults& results() const { return results_; }
  std::uint8_t streamFlags() const { return streamFlags_.load(); }
  int socket() const { return fd_; }

  // Streaming with nothing heard for this long fails with a socket error; also the
  // kernel's limit for unacknowledged data (TCP_USER_TIMEOUT).
  void setSilenceLimitMs(std::uint32_t ms) { silenceLimitMs_ = ms; }
  // Counters for diagnostics.
  std::uint32_t keepAlivesSent() const { return keepAlivesSent_.load(); }
  // Why the latest connection attempt failed: an errno value, kHostNotFound (tcp_connect.h),
  // or 0 once a connection stood.
  int lastConnectError() const { return connectError_.load(); }
  // What went wrong with the last receive (end of stream, too large, ...).
  MessageReceiver::Failure lastReceiveFailure() const { return lastFailure_; }

 private:
  friend class TestAccess;
  StreamSession() = default;

  std::uint32_t stepConnect(std::uint64_t now);
  std::uint32_t stepConnecting(std::uint64_t now);
  std::uint32_t stepSendLogin(std::uint64_t now);
  std::uint32_t stepAwaitReply(std::uint64_t now);
  std::uint32_t stepStreaming();
  std::uint32_t stepFailed(std::uint64_t now);
  std::uint32_t stepBackOff(std::uint64_t now);

  std::uint32_t onControl(const std::uint8_t* message, std::size_t length);
  std::uint32_t onVideo(const std::uint8_t* message, std::size_t length);
  std::uint32_t onAudio(const std::uint8_t* message, std::size_t length);
  std::uint32_t eventBits(const std::uint8_t* events);
  std::uint32_t fail(std::uint32_t error, bool pause);

  // Builds a message in a free slot and pushes once; the caller holds sendMutex_.
  enum class Queued { Ok, NoSlot, SendFailed };
  Queued queueLocked(SendQueue::Kind kind, const std::uint8_t* message, std::size_t length);
  int queueControl(FourCC command, const std::uint8_t* payload, std::size_t length, bool dropWhenFull);
  int queueAudio(const AudioFrameHeader& fields, const void* data, std::size_t length);
  void closeSocketLocked();
  void closeSocket();
  void applySocketOptions();

  std::atomic<int> state_{kStateConnect};
  SessionResults results_;
  std::atomic<std::uint8_t> streamFlags_{0};

  std::string host_;
  std::uint16_t port_ = 0;
  std::uint8_t channel_ = 1;
  std::string user_;
  std::string relayAlias_;
  credential::Block credential_{};

  std::uint64_t deadline_ = 0;
  std::atomic<int> connectError_{0};
  std::uint64_t keepAliveDeadline_ = 0;
  std::uint64_t lastHeardMs_ = 0;
  std::uint32_t silenceLimitMs_ = kDefaultSilenceLimitMs;
  std::uint32_t lastSeconds_ = 0;
  std::uint32_t frameCounter_ = 0;
  std::uint32_t audioSequence_ = 0;
  std::atomic<std::uint32_t> keepAlivesSent_{0};

  MessageReceiver receiver_;
  MessageReceiver::Failure lastFailure_ = MessageReceiver::Failure::None;
  // Guards the queue and the socket descriptor: close takes it too, so a push from another
  // thread can never write into a descriptor number that was closed and reused.
  std::mutex sendMutex_;
  SendQueue queue_;
  int fd_ = -1;
};

}  // namespace netlib
