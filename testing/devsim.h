#pragma once
// The device simulator of the program folder as the device of a test: started on a port the
// kernel picks, which it reads from devsim's "port=" line.
#include <map>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace zpt::test {

class Devsim {
 public:
  // devsim --port 0 args...; with netns, inside that network namespace.
  explicit Devsim(std::vector<std::string> args = {}, const std::string& netns = "");

  // The port it listens on ("" / 0 when it did not start).
  const std::string& port() const { return port_; }
  int portNumber() const;
  bool started() const { return !port_.empty(); }
  ChildProcess& process() { return process_; }
  // Stops it (SIGTERM) and gives the pairs of its summary line ("video_frames=N ...").
  std::map<std::string, std::string> counts();

 private:
  ChildProcess process_;
  std::string port_;
};

}  // namespace zpt::test
