#pragma once
// CSerialPort: the serial port of a remote controller (a PTZ keyboard) with its reader thread.
// Everything the controller sends is handed, chunk by chunk and in order, to the owner (the
// main window) on the owner's own thread; the reader waits until the owner has taken a chunk
// before it reads the next. Close stops and joins the reader before the port is closed; a far end
// that hangs up ends the reader.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "win/serial_port.h"
#include "win/worker.h"

namespace mgr {

class SerialOwner {
 public:
  virtual ~SerialOwner() = default;
  // Any thread: asks the owner's thread to take `count` bytes (CSerialPort::TakeReceived) and
  // waits at most timeoutMs; false when the owner did not answer in that time or is gone.
  virtual bool DeliverSerialData(int count, int timeoutMs) = 0;
  // Any thread: the far end hung up; the reader has ended.
  virtual void SerialHangUp() {}
};

// The settings record given to Open: port number (COMn), byte size, parity and stop bits in the
// Win32 coding, baud rate.
struct SerialPortSettings {
  std::uint8_t port = 1;
  std::uint8_t byteSize = 8;
  std::uint8_t parity = 0;
  std::uint8_t stopBits = 0;
  std::uint32_t baudRate = 9600;
};

class CSerialPort {
 public:
  static constexpr std::size_t kReceiveBytes = 4096;

  CSerialPort() = default;
  virtual ~CSerialPort();  // closes: no reader outlives its port
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  // Opens "COM<port>" exclusively with the line settings, purges it; 1, or 0 (nothing open).
  int Open(std::shared_ptr<SerialOwner> owner, const SerialPortSettings& settings);
  // 1 when the reader runs, else 0.
  int StartReadThread();
  // Stops the reader (joined within a bound), then closes the port.
  void Close();
  bool IsOpen() const { return state_ != nullptr; }
  bool Running() const;
  int PortNumber() const { return port_; }
  const std::string& DevicePath() const { return path_; }
  // The owner's side of a delivery: copies the chunk being handed over (at most room bytes) and
  // lets the reader go on; the bytes copied, 0 when no chunk waits.
  std::size_t TakeReceived(std::uint8_t* out, std::size_t room);

  struct State;

 private:
  std::shared_ptr<State> state_;
  win::Worker reader_{"serial-reader"};
  int port_ = 0;
  std::string path_;
};

}  // namespace mgr
