#pragma once
// TopqHeader: the 8 bytes that begin every TOPQ datagram.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "topqm/byte_writer.h"

namespace topq {

struct TopqHeader {
  std::array<char, 4> tag{};
  std::uint8_t version = 0;
  std::uint16_t length = 0;  // whole datagram, header included
  std::uint8_t command = 0;  // requests: command; answers: kind or result

  bool isAnswer() const { return tag == std::array<char, 4>{'T', 'O', 'P', 'Q'}; }
  bool isRequest() const { return tag == std::array<char, 4>{'A', 'D', 'C', 'T'}; }
};

// Appends a request header ("ADCT", version 2); the length is patched by the builder.
void writeRequestHeader(ByteWriter& out, std::uint8_t command);

// Reads the header; nothing when fewer than 8 bytes arrived.
std::optional<TopqHeader> readHeader(std::span<const std::uint8_t> datagram);

}  // namespace topq
