#pragma once
// A program run as a child of the test, its output read through a pipe.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace zpt::test {

// The program folder (ZPT_PROGRAM_DIR, as the test runner sets it) and a program in it.
std::string programDir();
std::string programPath(const std::string& name);

class ChildProcess {
 public:
  enum class Output { Stdout, StdoutAndStderr };
  // Starts argv[0] (a path) with its standard output (and, when asked, its standard error) on
  // the pipe; with netns, inside that network namespace ("ip netns exec").
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& netns = "",
                        Output output = Output::Stdout);
  ~ChildProcess();  // kills a program still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return started_; }
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Reads output lines until one starts with prefix; "" on time-out or end.
  std::string waitForLine(const std::string& prefix, int timeoutMs = 10000);
  // Reads output until it holds text anywhere; false on time-out or end.
  bool waitFor(const std::string& text, int timeoutMs);
  // Waits for the exit, SIGTERM after timeoutMs and SIGKILL a few seconds later; the exit
  // status, 128 + the signal when a signal ended it.
  int wait(int timeoutMs = 20000);
  // SIGTERM now, then as wait(): the exit status.
  int stop();
  void terminate();
  // Everything read so far and whatever more is ready.
  const std::string& output();

 private:
  bool readSome(int timeoutMs);
  bool reap(int flags);
  int waitForExit(int timeoutMs, bool termSent);
  pid_t pid_ = -1;
  int out_ = -1;
  bool started_ = false;
  std::string output_;
  std::size_t scanned_ = 0;
  int status_ = -1;
};

// "a=1 b=2" pairs of the last line in text that holds "key=".
std::map<std::string, std::string> keyValues(const std::string& text, const std::string& key);

}  // namespace zpt::test
