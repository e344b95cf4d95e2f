#pragma once
// Another program's windows for the tests: a plain X connection of the test's own, kept apart
// from the test code (the X headers' macros clash with it).
#include <cstdint>
#include <string>

namespace ui::test {

struct XGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool viewable = false;
};

class XClient {
 public:
  XClient();  // on $DISPLAY
  ~XClient();
  bool ok() const { return display_ != nullptr; }
  std::uint32_t Make(const std::string& title, int x, int y, int width, int height, bool map);
  XGeometry Geometry(std::uint32_t window);
  void Destroy(std::uint32_t window);

 private:
  void* display_ = nullptr;
};

}  // namespace ui::test
