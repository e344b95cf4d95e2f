#pragma once
// One recording of the device simulator made by a recording program of the program folder
// (streamprobe --record, graphprobe --record): the fixture the recording tests share.
#include <map>
#include <string>
#include <vector>

namespace zpt::test {

struct SimulatorTake {
  int status = -1;                              // the recording program's exit status
  std::string output;                           // what it printed
  std::map<std::string, std::string> recorded;  // its "recorded_video=..." line
  std::map<std::string, std::string> sent;      // devsim's summary ("video_frames=...")
};

// Starts devsim with simArgs, runs `program --port P programArgs...` against it until it ends
// (SIGTERM after timeoutMs), then stops devsim. status stays -1 when devsim did not start.
SimulatorTake recordFromSimulator(const std::vector<std::string>& simArgs, const std::vector<std::string>& programArgs,
                                  const std::string& program = "streamprobe", int timeoutMs = 30000);

}  // namespace zpt::test
