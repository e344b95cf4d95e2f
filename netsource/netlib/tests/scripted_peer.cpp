#include "scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "netsource/netlib/control_message.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/video_frame_header.h"

namespace netlib::testing {

bool PeerConnection::readExact(std::uint8_t* p, std::size_t n, int timeoutMs) {
  const std::uint64_t end = monotonicMillis() + static_cast<std::uint64_t>(timeoutMs);
  std::size_t got = 0;
  while (got < n) {
    const std::uint64_t now = monotonicMillis();
    if (now >= end || stop_) return false;
    pollfd pf{fd_, POLLIN, 0};
    const int left = static_cast<int>(end - now);
    if (::poll(&pf, 1, left < 50 ? left : 50) <= 0) continue;
    const ssize_t r = ::recv(fd_, p + got, n - got, 0);
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

bool PeerConnection::readMessage(Bytes& out, int timeoutMs) {
  out.assign(16, 0);
  if (!readExact(out.data(), 16, timeoutMs)) return false;
  const StreamMsgHeader h = readStreamHeader(out.data());
  const std::uint64_t total = totalLength(h);
  if (total < 16 || total > kMaxMessageSize) return false;
  out.resize(total);
  return readExact(out.data() + 16, total - 16, timeoutMs);
}

bool PeerConnection::readControl(FourCC command, Bytes& out, int timeoutMs) {
  const std::uint64_t end = monotonicMillis() + static_cast<std::uint64_t>(timeoutMs);
  while (monotonicMillis() < end) {
    if (!readMessage(out, static_cast<int>(end - monotonicMillis()))) return false;
    if (out.size() >= 20 && readFourCC(out.data()) == tag::kCtrl && readFourCC(out.data() + 16) == command) {
      return true;
    }
  }
  return false;
}

void PeerConnection::send(const Bytes& bytes) {
  std::size_t off = 0;
  while (off < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return;
    off += static_cast<std::size_t>(n);
  }
}

bool PeerConnection::waitClosed(int timeoutMs) {
  const std::uint64_t end = monotonicMillis() + static_cast<std::uint64_t>(timeoutMs);
  std::uint8_t sink[4096];
  while (monotonicMillis() < end && !stop_) {
    pollfd pf{fd_, POLLIN, 0};
    if (::poll(&pf, 1, 50) <= 0) continue;
    const ssize_t r = ::recv(fd_, sink, sizeof sink, 0);
    if (r <= 0) return true;
  }
  return false;
}

void PeerConnection::holdOpen(int timeoutMs) { waitClosed(timeoutMs); }

ScriptedPeer::ScriptedPeer(Script script) : script_(std::move(script)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listenFd_, 8);
  socklen_t len = sizeof a;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer() {
  stop_ = true;
  thread_.join();
  ::close(listenFd_);
}

void ScriptedPeer::run() {
  while (!stop_) {
    pollfd pf{listenFd_, POLLIN, 0};
    if (::poll(&pf, 1, 50) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int index = accepted_++;
    PeerConnection c(fd, stop_);
    script_(c, index);
    ::close(fd);
  }
}

Bytes controlMessage(FourCC command, const Bytes& payload) {
  Bytes m(20 + payload.size());
  buildControlMessage(command, payload.data(), payload.size(), m.data(), m.size());
  return m;
}

Bytes lsucMessage(const DeviceInfoBlock& info) {
  Bytes p(kDeviceInfoSize);
  writeDeviceInfo(info, p.data());
  return controlMessage(tag::kLsuc, p);
}

Bytes lfaiMessage(const char* reason) {
  Bytes p(reason, reason + std::strlen(reason));
  return controlMessage(tag::kLfai, p);
}

Bytes rawMessage(FourCC type, std::uint32_t headerLength, std::uint32_t payloadLength, std::size_t actualBytes) {
  Bytes m(actualBytes < 16 ? 16 : actualBytes, 0);
  StreamMsgHeader h{type, headerLength, payloadLength, 1};
  writeStreamHeader(h, m.data());
  return m;
}

Bytes videoMessage(std::uint32_t headerLength, std::uint32_t frameNumber, std::uint32_t seconds,
                   const std::uint8_t events[4], std::uint32_t dataLength) {
  if (headerLength < kVideoHeaderMin) {
    return rawMessage(tag::kVide, headerLength, dataLength, headerLength + dataLength);
  }
  Bytes m(headerLength + dataLength, 0x11);
  VideoFrameHeader h;
  h.codec = fourcc("H264");
  h.frameNumber = frameNumber;
  h.seconds = seconds;
  h.frameType = 2;
  h.pictureType = 'P';
  h.fps = 30;
  h.bitrate = 2000;
  h.width = 720;
  h.height = 480;
  for (int i = 0; i < 4; ++i) h.events[static_cast<std::size_t>(i)] = events[i];
  h.layout = {10, 20, 30, 40, 2, 1};
  writeVideoHeader(h, headerLength, dataLength, m.data());
  return m;
}

DeviceInfoBlock sampleDevice(const char* model) {
  DeviceInfoBlock d;
  d.modelCode = fourccOf(model);
  d.capabilities = capability::kTalkBack;
  d.platformName = fourcc("TUVA");
  std::strcpy(d.cameraName, "Front door");
  d.channelCount = 1;
  d.videoCodec = fourcc("H264");
  d.frameType = 2;
  d.fps = 30;
  d.bitrate = 2000;
  d.width = 720;
  d.height = 480;
  d.audioCodec = fourcc("G726");
  d.audioChannels = 1;
  d.audioBits = 4;
  d.audioRateCode = 8;
  return d;
}

}  // namespace netlib::testing
