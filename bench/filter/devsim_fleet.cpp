#include "devsim_fleet.h"

using zpt::test::Devsim;
using zpt::test::programPath;

DevsimFleet::~DevsimFleet() { stopAll(); }

bool DevsimFleet::start(int count, const DevsimOptions& o, std::string* error) {
  for (int n = 0; n < count; ++n) {
    Sim s;
    s.sendTimes = folder_ + "/send-times-" + std::to_string(sims_.size()) + ".txt";
    s.process = std::make_unique<Devsim>(std::vector<std::string>{
        "--video", "H264", "--audio", "none", "--width", std::to_string(o.width), "--height", std::to_string(o.height),
        "--fps", std::to_string(o.fps), "--bitrate", std::to_string(o.bitrateKbps), "--send-times", s.sendTimes});
    if (!s.process->started()) {
      *error = "devsim did not start (" + programPath("devsim") + ")";
      return false;
    }
    s.port = s.process->portNumber();
    sims_.push_back(std::move(s));
  }
  return true;
}

void DevsimFleet::stopAll() {
  for (Sim& s : sims_) s.process->process().terminate();
  for (Sim& s : sims_) s.process->process().wait(5000);
}
