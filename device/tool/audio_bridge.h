#pragma once
// The audio bridge's message header and decoder queue, apart for their tests.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace mqt {

constexpr uint32_t kBridgeHeader = 16;
constexpr int kBridgeMax = 102400;

// 0 for a header whose lengths can be taken; -1 a header length below 16; -2 header and data
// together above 102,400 bytes (summed in 64 bits).
int checkBridgeHeader(const uint8_t header[16], uint32_t* headerLength, uint32_t* dataLength);

// 300 slots of 1000 bytes; a full ring drops its oldest slot.
struct DecoderQueue {
  static constexpr int kSlots = 300;
  void reset();
  void push(const uint8_t* data, size_t n);
  bool pop(std::vector<uint8_t>* out);

  std::mutex mu;
  uint8_t slots[kSlots][1000] = {};
  size_t length = 0;
  int write = 0, read = 0, count = 0;
};

// Cuts a slot into the kit's frames and hands each to the decoder.
void decodeSlot(const std::vector<uint8_t>& slot);

}  // namespace mqt
