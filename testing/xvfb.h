#pragma once
// A private X server for a test: Xvfb on a display number it picks itself (-displayfd), ready
// once it accepts clients; ended with the object.
#include <sys/types.h>

#include <string>

namespace zpt::test {

class XvfbDisplay {
 public:
  explicit XvfbDisplay(int width = 1280, int height = 1024);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool started() const { return !display_.empty(); }
  // ":N"
  const std::string& display() const { return display_; }

 private:
  bool start(int width, int height);
  void end();
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace zpt::test
