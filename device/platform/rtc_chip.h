#pragma once
// A battery-backed clock chip held in memory: the DS1339 seen through its driver record or its
// I2C registers, and the SoC's own clock seen through its driver requests.
#include <cstdint>
#include <mutex>

namespace devplat {

// The chip's time in the driver's form: full year, month 1-12, day, hour, minute, second,
// weekday 0-6.
struct RtcTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, weekday = 6;
};

class RtcChip {
 public:
  RtcTime get() const;
  void set(const RtcTime& t);
  int writes() const;  // how many times the time was set through a driver or the bus

  // DS1339 register file over I2C (BCD time registers 0..6, the rest plain memory).
  uint8_t readRegister(uint8_t reg) const;
  void writeRegister(uint8_t reg, uint8_t value);

 private:
  mutable std::mutex mu_;
  RtcTime t_;
  uint8_t other_[256] = {};
  int writes_ = 0;
};

}  // namespace devplat
