#pragma once
// One client session of the simulator: login check, reply, then paced video, audio, events
// and serial data, keep-alive answers and talk-back uploads, misbehaving on request.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "client_log.h"
#include "counters.h"
#include "device_state.h"
#include "message_reader.h"
#include "netsource/netlib/fourcc.h"
#include "options.h"
#include "talkback_sink.h"

namespace devsim {

class DeviceConnection {
 public:
  DeviceConnection(int fd, int id, const Options& options, Counters& counters, ClientLog& log, DeviceState& device,
                   TalkbackSink& talkback, const std::atomic<bool>& stop);
  ~DeviceConnection();
  // Runs the session to its end; true when the client had logged in.
  bool run();

 private:
  enum class LoginVerdict { Accepted, Auth, Overmax };

  bool readLogin(std::vector<std::uint8_t>& login);
  LoginVerdict judge(const std::vector<std::uint8_t>& login);
  void stream();
  bool handleIncoming();  // false when the client has gone or logged out
  void logMessage(const std::vector<std::uint8_t>& m);
  bool sendAll(const std::uint8_t* data, std::size_t length);
  bool sendAll(const std::vector<std::uint8_t>& m) { return sendAll(m.data(), m.size()); }
  bool sendControl(const char* command, const std::vector<std::uint8_t>& payload);
  bool sendVideo();
  bool sendAudio();
  bool sendEvent();
  bool sendSerial();
  bool misbehave();  // false: the session ends here
  void drainUntilClosed(double seconds);
  std::vector<std::uint8_t> eventBytes() const;

  int fd_;
  int id_;
  const Options& o_;
  Counters& counters_;
  ClientLog& log_;
  DeviceState& device_;
  TalkbackSink& talkback_;
  const std::atomic<bool>& stop_;
  MessageReader reader_;
  std::uint8_t flags_ = 0;
  bool talkBackAllowed_ = false;
  bool viewer_ = false;
  std::uint32_t frameNumber_ = 0;
  std::uint64_t framesSent_ = 0;
  int width_ = 0, height_ = 0;  // the picture size in force (--resize-after changes it)
  int fps_ = 0, bitrate_ = 0;   // the rate and bit rate in force (--apply-settings changes them)
  bool resize();
  // --apply-settings: a client's VBIT, VRES or SFPS (value: its payload); false when the encoder
  // could not be opened again.
  bool applySetting(netlib::FourCC command, std::uint32_t value);
  bool reopenEncoder();
  bool motion_ = false;
  bool input_ = false;
  std::uint32_t serialCount_ = 0;
  struct Media;
  Media* media_ = nullptr;
};

}  // namespace devsim
