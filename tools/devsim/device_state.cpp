#include "device_state.h"

#include <cstdio>

#include "bytes/little_endian.h"

namespace devsim {

void DeviceState::onCameraControl(const std::uint8_t* p, std::size_t length) {
  if (length < 4) return;
  const std::uint16_t control = bytes::load16(p + 2);
  const std::uint8_t* v = p + 4;
  const std::size_t n = length - 4;
  std::lock_guard<std::mutex> lock(mutex_);
  if (control == 0x4000 && n >= 7) {
    // Year (low byte first), month, day, hour, minute, second.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", unsigned(bytes::load16(v)), v[2], v[3], v[4],
                  v[5], v[6]);
    clock_ = text;
    ++clockSets_;
  } else if (control == 0x3000 && n >= 5 && v[0] == 0x01 && v[4] == 0xFF && (v[1] == 0x02 || v[1] == 0x03)) {
    const std::uint16_t mask = bytes::load16(v + 2);
    outputs_ = v[1] == 0x02 ? std::uint16_t(outputs_ | mask) : std::uint16_t(outputs_ & ~mask);
  }
}

void DeviceState::onDigitalOutput(std::uint32_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  dout_ = value;
}

std::string DeviceState::summary() const {
  std::lock_guard<std::mutex> lock(mutex_);
  char text[128];
  std::snprintf(text, sizeof text, "clock_sets=%llu clock=%s outputs=0x%04X dout=%u",
                static_cast<unsigned long long>(clockSets_), clock_.c_str(), outputs_, dout_);
  return text;
}

}  // namespace devsim
