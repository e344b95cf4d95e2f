#include "device/platform/rtc_chip.h"

namespace devplat {

namespace {
uint8_t toBcd(int v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }
int fromBcd(uint8_t v) { return (v >> 4) * 10 + (v & 0x0F); }
}  // namespace

RtcTime RtcChip::get() const {
  std::lock_guard<std::mutex> lock(mu_);
  return t_;
}

void RtcChip::set(const RtcTime& t) {
  std::lock_guard<std::mutex> lock(mu_);
  t_ = t;
  ++writes_;
}

int RtcChip::writes() const {
  std::lock_guard<std::mutex> lock(mu_);
  return writes_;
}

uint8_t RtcChip::readRegister(uint8_t reg) const {
  std::lock_guard<std::mutex> lock(mu_);
  switch (reg) {
    case 0: return toBcd(t_.second);
    case 1: return toBcd(t_.minute);
    case 2: return toBcd(t_.hour);
    case 3: return static_cast<uint8_t>(t_.weekday + 1);
    case 4: return toBcd(t_.day);
    case 5: return static_cast<uint8_t>(toBcd(t_.month) | (t_.year >= 2100 ? 0x80 : 0));
    case 6: return toBcd(t_.year % 100);
    default: return other_[reg];
  }
}

void RtcChip::writeRegister(uint8_t reg, uint8_t value) {
  std::lock_guard<std::mutex> lock(mu_);
  switch (reg) {
    case 0: t_.second = fromBcd(value & 0x7F); break;
    case 1: t_.minute = fromBcd(value & 0x7F); break;
    case 2: t_.hour = fromBcd(value & 0x3F); break;
    case 3: t_.weekday = (value & 7) - 1; break;
    case 4: t_.day = fromBcd(value & 0x3F); break;
    case 5:
      t_.month = fromBcd(value & 0x1F);
      t_.year = (value & 0x80 ? 2100 : 2000) + t_.year % 100;
      break;
    case 6: t_.year = (t_.year / 100) * 100 + fromBcd(value); break;
    default: other_[reg] = value; return;
  }
  ++writes_;
}

}  // namespace devplat
