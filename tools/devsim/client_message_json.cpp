#include "client_message_json.h"

#include <chrono>

#include "bytes/little_endian.h"
#include "client_log.h"
#include "netsource/netlib/audio_frame_header.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/stream_msg_header.h"
#include "resolution_codes.h"

namespace devsim {

using netlib::readFourCC;

namespace {

// "PCTL": uint16 channel, uint16 control id, then the value bytes, as the camera reads them.
std::string cameraControlFields(const std::uint8_t* p, std::size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t i = 4; i < size; ++i) {
    hex += kDigits[p[i] >> 4];
    hex += kDigits[p[i] & 15];
  }
  return ",\"channel\":" + std::to_string(bytes::load16(p)) + ",\"control\":" + std::to_string(bytes::load16(p + 2)) +
         ",\"hex\":" + ClientLog::quote(hex);
}

// VBIT, VRES and DOUT in their own words.
std::string settingFields(netlib::FourCC command, std::uint32_t value) {
  if (command == netlib::tag::kVbit) return ",\"bitrate\":" + std::to_string(value);
  if (command == netlib::tag::kDout) return ",\"output\":" + std::to_string(value);
  if (command == netlib::tag::kVres) {
    const auto [w, h] = sizeOfResolutionCode(value);
    return ",\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(h);
  }
  return {};
}

}  // namespace

std::string describeClientMessage(int connection, const std::vector<std::uint8_t>& m) {
  const netlib::FourCC type = readFourCC(m.data());
  std::string line = "{\"conn\":" + std::to_string(connection) +
                     ",\"type\":" + ClientLog::quote(netlib::fourccText(type)) +
                     ",\"length\":" + std::to_string(m.size());
  if (type == netlib::tag::kCtrl && m.size() >= netlib::kControlHeaderSize) {
    const netlib::FourCC command = readFourCC(m.data() + 16);
    line += ",\"command\":" + ClientLog::quote(netlib::fourccText(command)) +
            ",\"payload\":" + std::to_string(m.size() - 20);
    netlib::LoginRequest login;
    if (command == netlib::tag::kLogi && netlib::readLoginRequest(m.data() + 20, m.size() - 20, login)) {
      line += ",\"user\":" + ClientLog::quote(login.user) + ",\"channel\":" + std::to_string(login.channel) +
              ",\"flags\":" + std::to_string(login.streamFlags) +
              ",\"alias\":" + ClientLog::quote(login.hasAlias ? login.relayAlias : "");
    } else if (m.size() >= 24 && command != netlib::tag::kLogi) {
      line += ",\"value\":" + std::to_string(bytes::load32(m.data() + 20));
      if (command == netlib::tag::kPctl) line += cameraControlFields(m.data() + 20, m.size() - 20);
      line += settingFields(command, bytes::load32(m.data() + 20));
    }
  } else if (type == netlib::tag::kAudi && m.size() >= netlib::kAudioHeaderSize) {
    const netlib::AudioFrameHeader h = netlib::readAudioHeader(m.data());
    line += ",\"codec\":" + ClientLog::quote(netlib::fourccText(h.codec)) +
            ",\"sequence\":" + std::to_string(h.sequence) + ",\"channels\":" + std::to_string(h.channels) +
            ",\"bits\":" + std::to_string(h.bits) + ",\"rate_code\":" + std::to_string(h.rateCode) +
            ",\"data\":" + std::to_string(m.size() - netlib::kAudioHeaderSize);
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  line += ",\"time\":" + std::to_string(std::chrono::duration<double>(now).count()) + "}";
  return line;
}

}  // namespace devsim
