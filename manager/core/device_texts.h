#pragma once
// The short camera-control texts the manager sends to set a device's clock and switch its
// outputs, the time synchronisation count, and the remote controller's serial settings.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "win/serial_port.h"

namespace mgr {

// Camera control ids of these texts.
constexpr int kTimeControlId = 0x4000;    // the time text, 7 bytes
constexpr int kOutputControlId = 0x3000;  // the output text, 5 bytes
constexpr int kSerialControlId = 0x7000;  // the serial bridge's bytes

// The local date and time of t as 14 upper-case hex digits: the year low byte first, then
// month, day, hour, minute and second ("DC07040C12131F" for 12 April 2012 18:19:31).
std::string TimeSyncText(std::time_t t);
// "0102MMMMFF" (on) or "0103MMMMFF" (off) with the output's 16-bit mask low byte first; the
// indexes 16 and 17 switch all outputs; "" for any other index.
std::string OutputText(int index, bool on);

// Timer 0's count: the time goes out every "Sec" + 1 seconds.
class TimeSyncCounter {
 public:
  // One tick of timer 0; true when the time is to be sent now.
  bool Tick(int intervalSeconds) {
    const bool due = count_ == intervalSeconds;
    ++count_;
    if (due) count_ = 0;
    return due;
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// The remote controller's port: COM("Serail Port" + 1) at the main window's fixed indexes
// (9600 baud, 8 data bits, no parity, one stop bit). Out-of-range indexes take the defaults.
struct RemoteSerialSettings {
  int portNumber = 1;
  win::SerialLine line;
};
RemoteSerialSettings RemoteSerial(int portIndex, int baudIndex = 1, int byteSizeIndex = 3, int parity = 0,
                                  int stopBits = 0);
// The baud table {4800, 9600, 14400, 19200, 38400, 56000}; 9600 for an index outside it.
std::uint32_t BaudOfIndex(int index);

// A chunk of serial bytes as the camera commands that carry it: pieces of at most 255 bytes
// (a command's value limit), in order, each as two upper-case hex digits a byte.
struct SerialPiece {
  std::string hex;
  int size = 0;
};
std::vector<SerialPiece> SerialPieces(const std::uint8_t* bytes, std::size_t count);

}  // namespace mgr
