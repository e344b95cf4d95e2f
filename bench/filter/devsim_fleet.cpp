#include "devsim_fleet.h"

#include <cstdlib>

using devsim::testing::ChildProcess;
using devsim::testing::programPath;

DevsimFleet::~DevsimFleet() { stopAll(); }

bool DevsimFleet::start(int count, const DevsimOptions& o, std::string* error) {
    for (int n = 0; n < count; ++n) {
        Sim s;
        s.sendTimes = folder_ + "/send-times-" + std::to_string(sims_.size()) + ".txt";
        s.process = std::make_unique<ChildProcess>(std::vector<std::string>{
            programPath("devsim"), "--port", "0", "--video", "H264", "--audio", "none", "--width",
            std::to_string(o.width), "--height", std::to_string(o.height), "--fps", std::to_string(o.fps),
            "--bitrate", std::to_string(o.bitrateKbps), "--send-times", s.sendTimes});
        const std::string line = s.process->waitForLine("port=");
        if (line.empty()) {
            *error = "devsim did not start (" + programPath("devsim") + ")";
            return false;
        }
        s.port = std::atoi(line.c_str() + 5);
        sims_.push_back(std::move(s));
    }
    return true;
}

void DevsimFleet::stopAll() {
    for (Sim& s : sims_) s.process->terminate();
    for (Sim& s : sims_) s.process->wait(5000);
}
