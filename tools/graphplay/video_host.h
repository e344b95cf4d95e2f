// Where graphplay shows the pictures while a file plays. Without a host the renderer keeps
// them to itself (headless).
#pragma once

#include <cstdint>
#include <functional>

class VideoHost {
 public:
  virtual ~VideoHost() = default;
  // Opens the window the video goes into, its client area the picture's size; returns its
  // handle (an OAHWND). onResize is called with the new client size when it changes.
  virtual std::intptr_t open(long width, long height, std::function<void(int, int)> onResize) = 0;
  // Runs the window's messages for about ms; false once the window was closed.
  virtual bool wait(int ms) = 0;
  // The playback is over: the window goes, the resize callback is dropped.
  virtual void close() = 0;
};
