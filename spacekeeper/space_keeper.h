#pragma once
// The keeper's run: settings, the manager's events, the recording drives served in turn.
#include <string>
#include <vector>

namespace keeper {

// The whole program; returns the exit code.
int RunSpaceKeeper(int instance);

// Parses the command line: no argument = instance 1, "--instance=2" = the second manager.
int InstanceFromArgs(const std::vector<std::string>& args);

}  // namespace keeper
