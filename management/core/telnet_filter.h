// The byte filter of our telnet client. It refuses every option the server asks of us (each
// DO gets WONT), accepts only the server's ECHO and SUPPRESS-GO-AHEAD (every other WILL gets
// DONT), answers once per change, skips subnegotiations (bounded), turns IAC IAC into 0xFF,
// and drops terminal escape sequences and NUL/BEL from the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mqt {

namespace telnet {
constexpr std::uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr std::uint8_t OPT_ECHO = 1, OPT_SGA = 3;
constexpr std::size_t kSubnegotiationMax = 512;
constexpr std::size_t kEscapeMax = 64;
}  // namespace telnet

class TelnetFilter {
 public:
  // Appends the text bytes of data to text and the answers to send to reply.
  void Feed(const std::uint8_t* data, std::size_t n, std::string& text, std::string& reply);

 private:
  enum class State { Data, Iac, Verb, Sub, SubIac, Esc, EscCharset, Csi, Osc };
  void option(std::uint8_t verb, std::uint8_t opt, std::string& reply);
  void dataByte(std::uint8_t c, std::string& text);

  State state_ = State::Data;
  State resume_ = State::Data;  // where an IAC inside an escape sequence returns to
  std::uint8_t verb_ = 0;
  std::size_t count_ = 0;
  std::array<std::uint8_t, 256> lastServerVerb_{};  // 0: none yet
};

}  // namespace mqt
