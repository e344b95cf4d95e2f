#include "testing/devsim.h"

#include <cstdlib>

namespace zpt::test {

namespace {

std::vector<std::string> devsimCommand(std::vector<std::string> args) {
  args.insert(args.begin(), {programPath("devsim"), "--port", "0"});
  return args;
}

}  // namespace

Devsim::Devsim(std::vector<std::string> args, const std::string& netns)
    : process_(devsimCommand(std::move(args)), netns) {
  const std::string line = process_.waitForLine("port=");
  if (!line.empty()) port_ = line.substr(5);
}

int Devsim::portNumber() const { return port_.empty() ? 0 : std::atoi(port_.c_str()); }

std::map<std::string, std::string> Devsim::counts() {
  process_.stop();
  return keyValues(process_.output(), "video_frames");
}

}  // namespace zpt::test
