// Builds file source -> splitter -> decoder -> renderer (+ audio when there is any), runs it and
// reports what was rendered.
#pragma once

#include <cstdint>
#include <string>

#include "play_options.h"

struct PlayResult {
  std::uint64_t frames = 0;
  long width = 0, height = 0;
  bool audio = false;
};

// 0 on success; else a message in *error.
int playFile(const PlayOptions& options, PlayResult* result, std::string* error);
