#include "telnet_filter.h"

namespace mqt {

using namespace telnet;

void TelnetFilter::option(std::uint8_t verb, std::uint8_t opt, std::string& reply) {
  // Answer only when the server's request for this option changed: a server that repeats
  // itself gets no second answer, so no loop can start.
  if (lastServerVerb_[opt] == verb) return;
  const std::uint8_t before = lastServerVerb_[opt];
  lastServerVerb_[opt] = verb;
  const bool accepted = opt == OPT_ECHO || opt == OPT_SGA;
  auto send = [&](std::uint8_t answer) {
    reply += static_cast<char>(IAC);
    reply += static_cast<char>(answer);
    reply += static_cast<char>(opt);
  };
  switch (verb) {
    case DO: send(WONT); break;
    case WILL: send(accepted ? DO : DONT); break;
    case WONT:
      if (accepted && before == WILL) send(DONT);  // we had agreed: confirm that it ends
      break;
    default: break;  // DONT: nothing of ours is ever on
  }
}

void TelnetFilter::dataByte(std::uint8_t c, std::string& text) {
  switch (state_) {
    case State::Esc:
      if (c == '[') {
        state_ = State::Csi;
      } else if (c == ']') {
        state_ = State::Osc;
      } else if (c == '(' || c == ')' || c == '#' || c == '%') {
        state_ = State::EscCharset;
      } else {
        state_ = State::Data;  // a two-byte sequence
      }
      count_ = 0;
      return;
    case State::EscCharset: state_ = State::Data; return;
    case State::Csi:
      if ((c >= 0x40 && c <= 0x7E) || ++count_ > kEscapeMax) state_ = State::Data;
      return;
    case State::Osc:
      if (c == 0x07 || c == 0x1B || ++count_ > kEscapeMax) state_ = State::Data;
      return;
    default: break;
  }
  if (c == 0x1B) {
    state_ = State::Esc;
    return;
  }
  if (c == 0 || c == 0x07) return;
  text += static_cast<char>(c);
}

void TelnetFilter::Feed(const std::uint8_t* data, std::size_t n, std::string& text, std::string& reply) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t c = data[i];
    switch (state_) {
      case State::Iac:
        if (c == IAC) {
          state_ = resume_;
          dataByte(IAC, text);
        } else if (c == DO || c == DONT || c == WILL || c == WONT) {
          verb_ = c;
          state_ = State::Verb;
        } else if (c == SB) {
          state_ = State::Sub;
          count_ = 0;
        } else {
          state_ = resume_;  // NOP, GA, DM, a stray SE ...: nothing to show
        }
        break;
      case State::Verb:
        option(verb_, c, reply);
        state_ = resume_;
        break;
      case State::Sub:
        if (c == IAC) {
          state_ = State::SubIac;
        } else if (++count_ > kSubnegotiationMax) {
          state_ = State::Data;  // never ended: give up on it
          resume_ = State::Data;
        }
        break;
      case State::SubIac:
        // IAC SE ends it; IAC IAC is a data byte inside it.
        state_ = c == SE ? resume_ : State::Sub;
        if (c != SE && ++count_ > kSubnegotiationMax) state_ = resume_ = State::Data;
        break;
      default:
        if (c == IAC) {
          resume_ = state_;
          state_ = State::Iac;
        } else {
          dataByte(c, text);
        }
        break;
    }
  }
}

}  // namespace mqt
