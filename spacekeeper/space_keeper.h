#pragma once
// The keeper's run: settings, the manager's events, the recording drives served in turn.
#include <functional>
#include <string>
#include <vector>

namespace keeper {

// The whole program; returns the exit code.
int RunSpaceKeeper(int instance);

// Runs the program's body; a failure that escapes it is written to stderr with its reason and
// ends the program with 1 (the manager restarts a keeper that ended; nothing ends in silence).
int RunReportingFailure(const std::function<int()>& body);

// Parses the command line: no argument = instance 1, "--instance=2" = the second manager.
int InstanceFromArgs(const std::vector<std::string>& args);

}  // namespace keeper
