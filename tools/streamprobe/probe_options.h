#pragma once
#include <cstdint>
#include <string>

#include "record_option.h"

namespace streamprobe {

struct ProbeOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 1852;
  std::string user = "root";
  std::string password = "wasp";
  int channel = 1;
  std::string alias;
  double seconds = 5;
  bool audio = false;
  std::string talkbackFile;
  RecordOptions record;
};

// false: end with exitCode (0 after --help, 1 for a bad command line).
bool parseProbeOptions(int argc, char** argv, ProbeOptions& out, int& exitCode);

}  // namespace streamprobe
