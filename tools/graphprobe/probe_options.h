#pragma once
// Command line of graphprobe.
#include <string>

struct GraphProbeOptions {
  std::string host = "127.0.0.1";
  int port = 1852;
  std::string user = "root";
  std::string password = "wasp";
  int channel = 1;
  double seconds = 5;
  bool internalCodec = false;
  bool audio = true;
  std::string snapshot;
  std::string record;
};

// False with a message in *error (or the help text, with *help set).
bool parseGraphProbeOptions(int argc, char** argv, GraphProbeOptions* o, std::string* error, bool* help);
const char* graphProbeUsage();
