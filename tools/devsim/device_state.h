#pragma once
// What the clients' commands changed in the simulated device, summed over all sessions and
// printed at exit: its clock (camera control 0x4000, the time text), its outputs (0x3000, the
// output text) and the digital output of "DOUT".
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace devsim {

class DeviceState {
 public:
  // A "PCTL" payload: channel, control id, value bytes.
  void onCameraControl(const std::uint8_t* payload, std::size_t length);
  void onDigitalOutput(std::uint32_t value);
  // "clock_sets=N clock=YYYY-MM-DDTHH:MM:SS|none outputs=0xMMMM dout=N"
  std::string summary() const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t clockSets_ = 0;
  std::string clock_ = "none";
  std::uint16_t outputs_ = 0;
  std::uint32_t dout_ = 0;
};

}  // namespace devsim
