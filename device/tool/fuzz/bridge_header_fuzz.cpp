// The audio bridge's header check and frame cutting on arbitrary bytes.
#include <cstdint>
#include <vector>

#include "device/tool/audio_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 16) {
    uint32_t hl, dl;
    mqt::checkBridgeHeader(data, &hl, &dl);
  }
  mqt::decodeSlot(std::vector<uint8_t>(data, data + size));
  return 0;
}
