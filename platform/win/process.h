// Process start and wait (CreateProcess / WaitForSingleObject / GetExitCodeProcess).
// A program is started by absolute path with an argument vector: no shell,
// no search path, and no descriptor of ours leaks into it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/wait.h"

namespace win {

struct StartOptions {
  // Hidden commands: standard output and error go into one pipe that the
  // caller reads from outputFd() (EOF once the program ends); standard
  // input is /dev/null.
  bool captureOutput = false;
};

class Process : public Waitable {
 public:
  Process() = default;
  ~Process() override;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;

  // Starts program with args (argv[1..]; argv[0] is the program's file name).
  // program is an absolute path, native or in Windows form (a drive letter or
  // backslashes); "X.exe" names the program "X". ERROR_FILE_NOT_FOUND when
  // the program is absent, ERROR_INVALID_PARAMETER for a relative path.
  [[nodiscard]] ErrorCode start(const std::string& program, const std::vector<std::string>& args = {},
                                const StartOptions& options = {});

  bool isStarted() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // WAIT_OBJECT_0 once the process has ended, WAIT_TIMEOUT, WAIT_FAILED.
  std::uint32_t wait(std::uint32_t timeoutMs) { return waitForSingleObject(*this, timeoutMs); }
  bool running();
  // STILL_ACTIVE while it runs; its exit status once ended; 128 + signal
  // number when a signal ended it.
  std::uint32_t exitCode();
  // Ends the process at once (TerminateProcess).
  [[nodiscard]] ErrorCode terminate();
  // Forgets the process without ending it (CloseHandle).
  void close();

  // The read end of the output pipe (captureOutput), else -1; closed by close().
  int outputFd() const { return outputFd_; }

  int waitFd() const override { return pidFd_; }
  bool tryConsume() override;

 private:
  bool reap(bool block);

  pid_t pid_ = -1;
  int pidFd_ = -1;
  int outputFd_ = -1;
  bool ended_ = false;
  std::uint32_t exitCode_ = STILL_ACTIVE;
};

}  // namespace win
