#include "testing/simulator_take.h"

#include "testing/child_process.h"
#include "testing/devsim.h"

namespace zpt::test {

SimulatorTake recordFromSimulator(const std::vector<std::string>& simArgs, const std::vector<std::string>& programArgs,
                                  const std::string& program, int timeoutMs) {
  SimulatorTake take;
  Devsim device(simArgs);
  if (!device.started()) {
    take.output = device.process().output();
    return take;
  }
  std::vector<std::string> args = {programPath(program), "--port", device.port()};
  args.insert(args.end(), programArgs.begin(), programArgs.end());
  ChildProcess recorder(args);
  take.status = recorder.wait(timeoutMs);
  take.output = recorder.output();
  take.recorded = keyValues(take.output, "recorded_video");
  take.sent = device.counts();
  return take;
}

}  // namespace zpt::test
