#pragma once
// Serial ports, standing in for the Win32 COM port calls (CreateFile "COMn", the device control
// block, PurgeComm, WaitCommEvent with overlapped reads). "COMn" is mapped to a device by
// Ports.ini in the program folder ([Ports] COMn=/dev/...), as Drives.ini maps drive letters;
// without an entry COMn is /dev/ttyS(n-1). A port is opened exclusively, line settings take
// any baud rate (termios2), parity includes mark and space, DTR and RTS are set where the
// device has modem lines. A byte wait returns when bytes arrive, when the far end hangs up, or
// when another thread interrupts it.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/error.h"

namespace win {

// Parity and stop bits in the Win32 coding of the device control block.
constexpr std::uint8_t NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3, SPACEPARITY = 4;
constexpr std::uint8_t ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2;

struct SerialLine {
  std::uint32_t baudRate = 9600;
  std::uint8_t byteSize = 8;  // 5..8
  std::uint8_t parity = NOPARITY;
  std::uint8_t stopBits = ONESTOPBIT;  // 1.5 stop bits are sent as 2
  bool dtr = true;
  bool rts = true;
};

// The device behind "COMn" (n 1..255) for the program folder's Ports.ini; "" for other n.
std::string serialDevicePath(int number);
std::string serialDevicePath(int number, const std::string& programFolder);

// The terminal control flags (termios c_cflag, baud bits apart) that SetLine gives a line.
std::uint32_t serialControlFlags(const SerialLine& line);

enum class SerialWait { Ready, TimedOut, Interrupted, HangUp, Failed };

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // "COMn" through serialDevicePath. ERROR_FILE_NOT_FOUND for no such device,
  // ERROR_ACCESS_DENIED when another holder has the port, ERROR_INVALID_HANDLE for a device
  // that is not a terminal, ERROR_ALREADY_EXISTS when this object is open already.
  ErrorCode Open(int number);
  ErrorCode OpenPath(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Raw 8-bit line, no flow control, receiver on, modem status ignored; then the settings.
  // ERROR_INVALID_PARAMETER for a byte size, parity or stop value outside the coding, or baud 0.
  ErrorCode SetLine(const SerialLine& line);
  // What the device holds now (the baud rate as the kernel reports it).
  ErrorCode GetLine(SerialLine& out) const;
  // Drops what waits in both directions.
  ErrorCode Purge();

  // Blocks up to timeoutMs (negative: no limit) until bytes wait, the far end hangs up, or
  // Interrupt is called. An interrupt stays in force until Close.
  SerialWait WaitForBytes(int timeoutMs);
  // Any thread: wakes WaitForBytes now and later.
  void Interrupt();
  // Bytes waiting to be read (0 on error).
  std::size_t BytesWaiting() const;
  // Never blocks: bytes read (0 when none), or -1 with the error in *error.
  ssize_t Read(void* buffer, std::size_t size, ErrorCode* error = nullptr);
  // Writes everything (waiting while the output is full); the bytes written or -1.
  ssize_t Write(const void* data, std::size_t size, ErrorCode* error = nullptr);
  // Closes the device. The caller makes sure no other thread uses the port any more.
  void Close();

 private:
  int fd_ = -1;
  int wake_ = -1;  // eventfd of Interrupt
  std::string path_;
};

}  // namespace win
