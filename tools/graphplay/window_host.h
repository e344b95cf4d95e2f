// graphplay's window on a display: a top-level window titled with the file, the video window
// its child. Closing it (or SIGINT/SIGTERM) ends the playback as --seconds would.
#pragma once

#include <memory>
#include <string>

#include "video_host.h"

class PlayerWindow;

class WindowHost : public VideoHost {
 public:
  explicit WindowHost(std::string title);
  ~WindowHost() override;
  std::intptr_t open(long width, long height, std::function<void(int, int)> onResize) override;
  bool wait(int ms) override;
  void close() override;

 private:
  std::string title_;
  std::unique_ptr<PlayerWindow> window_;
};
