#pragma once
// TopqItem entries (type, length, value) that end a search answer.
#include <cstdint>
#include <span>

namespace topq {

struct TopqItem {
  std::uint8_t type = 0;
  std::span<const std::uint8_t> value;
};

// Walks the items from a position to the end of the datagram. An item whose header or value
// runs past the received bytes ends the walk; it is never returned.
class TopqItemWalker {
 public:
  TopqItemWalker(std::span<const std::uint8_t> datagram, std::size_t start) : data_(datagram), pos_(start) {}
  bool next(TopqItem& out);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_;
};

// Value of a 16-bit item (little-endian); false when the value is shorter than 2 bytes.
bool itemU16(const TopqItem& item, std::uint16_t& out);

}  // namespace topq
