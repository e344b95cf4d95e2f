// Command line of graphplay.
#pragma once

#include <optional>
#include <string>

struct PlayOptions {
  std::string file;
  bool nullRenderer = false;
  std::string snapshot;  // empty: none
  double seconds = 0;    // 0: to the end
  double rate = 1.0;
  std::string pcm;  // empty: sound to the sound device; else the rendered sound into this file
};

// nullopt with a message in *error for a bad command line; *help set for --help.
std::optional<PlayOptions> parsePlayOptions(int argc, char** argv, std::string* error, bool* help);
extern const char* const kPlayUsage;
