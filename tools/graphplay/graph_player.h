// Builds file source -> splitter -> decoder -> renderer (+ audio when there is any), runs it and
// reports what was rendered.
#pragma once

#include <cstdint>
#include <string>

#include "play_options.h"
#include "video_host.h"

struct PlayResult {
  std::uint64_t frames = 0;
  long width = 0, height = 0;
  bool audio = false;
};

// 0 on success; else a message in *error. With a host the video is shown in its window
// (never with --null); closing that window ends the playback early, as --seconds does.
int playFile(const PlayOptions& options, VideoHost* host, PlayResult* result, std::string* error);
