// CTelnetSession: one conversation with a device's text shell on TCP port 23. Our own small
// client: it refuses the server's option requests but ECHO and SGA (TelnetFilter), logs in by
// the "login:" and "Password:" prompts, and takes the shell's prompt as logged in only when it
// stands at the very end of what arrived, partial line included.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "telnet_filter.h"

namespace mqt {

struct TelnetTimeouts {
  int connectMs = 5000;
  int promptMs = 5000;  // for "login:" and for "Password:"
  int shellMs = 10000;  // for the shell's prompt after the password
};

class CTelnetSession {
 public:
  CTelnetSession() = default;
  ~CTelnetSession() { Close(); }
  CTelnetSession(const CTelnetSession&) = delete;
  CTelnetSession& operator=(const CTelnetSession&) = delete;

  // Connects and logs in; 0 logged in, -1 otherwise (error() says why).
  int Connect(const std::string& address, std::uint16_t port, const std::string& user, const std::string& password,
              const std::string& prompt, const std::atomic<bool>* stop = nullptr, TelnetTimeouts t = {});
  // 1 when the shell's prompt was seen, else 0. User and password must be free of control
  // characters (they would be commands to the terminal).
  int Login(const std::string& user, const std::string& password, TelnetTimeouts t = {});
  // Sends the bytes as they are; false when not connected or the send failed.
  bool Send(const std::string& bytes);
  // The command followed by "\r\n".
  bool SendCommand(const std::string& command);
  // The next non-empty line within timeoutMs (a partial line is returned only at the time-out);
  // its length, or -1 when nothing arrived or the session is closed.
  int ReadLine(std::string& line, int timeoutMs);
  // Runs a command and gathers the lines it printed, up to an end marker that the shell prints
  // after it. False when the marker did not come within timeoutMs.
  bool RunCommand(const std::string& command, std::vector<std::string>& output, int timeoutMs);
  // Every complete line that is waiting (waits up to waitMs for the first bytes). False once the
  // peer has closed the session and nothing is left.
  bool ReadAvailableLines(std::vector<std::string>& lines, int waitMs);
  void Close();

  bool connected() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& error() const { return error_; }

 private:
  // Reads what arrives within waitMs; false on end of stream or error.
  bool fill(int waitMs);
  void quickAck();
  bool waitForTail(const std::string& want, int timeoutMs, const char* what);
  bool takeLine(std::string& line);
  std::string tail() const;

  int fd_ = -1;
  bool peerClosed_ = false;
  std::string prompt_;
  const std::atomic<bool>* stop_ = nullptr;
  TelnetFilter filter_;
  std::string text_;  // received text not yet taken
  std::string error_;
  unsigned markers_ = 0;
};

}  // namespace mqt
