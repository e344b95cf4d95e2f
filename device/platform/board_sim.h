#pragma once
// A simulated camera board behind the driver nodes: the SoC register driver (a register map with
// the GPIO groups' direction and address-masked data registers), the bit-banged I2C driver with
// the DS1339 clock chip at 0xD0, the clock-chip drivers, and what is wired to the pins: a
// loop-back plug between two pins, a key (an input pulled high, low while pressed) and LEDs
// (outputs whose level the test reads).
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/platform/device_io.h"
#include "device/platform/rtc_chip.h"

namespace devplat {

class BoardSimulator : public DeviceIo {
 public:
  // Node paths as the device has them; both platform builds' names are served.
  BoardSimulator();

  int open(const char* path, int flags) override;
  int close(int fd) override;
  int ioctl(int fd, unsigned long request, void* arg) override;

  // Register map.
  uint32_t reg(uint32_t address) const;
  void setReg(uint32_t address, uint32_t value);

  // GPIO pins (group 1..10, bit 0..7).
  bool isOutput(int group, int bit) const;
  int level(int group, int bit) const;           // what the pin carries now (an LED is lit at 1)
  void setInput(int group, int bit, int level);  // an outside level on an input pin
  void pressKey(int group, int bit, bool pressed) { setInput(group, bit, pressed ? 0 : 1); }
  void plugLoopback(int groupA, int bitA, int groupB, int bitB);

  // I2C bus: the clock chip answers at 0xD0; further chips are plain register files.
  RtcChip& rtc() { return rtc_; }
  void addI2cChip(uint8_t address);
  std::vector<uint32_t> i2cWords() const;  // every request word the driver was given

  int openCount() const;  // descriptors currently open

 private:
  enum class Node { Registers, I2c, Ds1339, HiRtc };
  static int groupOf(uint32_t address);
  int pinLevelLocked(int group, int bit, int depth) const;
  int registerRequest(unsigned long request, void* arg);
  int i2cRequest(unsigned long request, void* arg);
  int rtcRequest(Node node, unsigned long request, void* arg);

  mutable std::mutex mu_;
  std::map<std::string, Node> nodes_;
  std::map<int, Node> open_;
  int nextFd_ = 10000;
  std::map<uint32_t, uint32_t> regs_;
  std::map<std::pair<int, int>, int> inputs_;
  std::map<std::pair<int, int>, std::pair<int, int>> plug_;
  std::map<uint8_t, std::map<uint8_t, uint8_t>> chips_;
  std::vector<uint32_t> words_;
  RtcChip rtc_;
};

}  // namespace devplat
