// The main window on a real X server (Xvfb), read back with ImageMagick: the selected cell's
// green frame, the event spans where the bar puts them, the marked day, and a zoom that stays
// centred.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver_support.h"
#include "testing/child_process.h"

namespace viewer::e2e {
namespace {

// An X server of the test's own, on the display number it picks itself.
class Xvfb {
 public:
  Xvfb() {
    if (shell("command -v Xvfb").empty()) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    // The number, then its line end in a second write: read up to the line end, since a
    // pipe closed in between makes the server give up.
    std::string number;
    char c = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Pixel {
  int r = -1, g = -1, b = -1;
};

Pixel pixelAt(const std::string& png, int x, int y) {
  const std::string out =
      shell("convert '" + png + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) +
            "}.r)],%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.g)],%[fx:int(255*p{" +
            std::to_string(x) + "," + std::to_string(y) + "}.b)]' info:");
  Pixel p;
  std::sscanf(out.c_str(), "%d,%d,%d", &p.r, &p.g, &p.b);
  return p;
}

// Pixels of exactly this colour inside a rectangle.
int countColour(const std::string& png, int x, int y, int w, int h, const char* colour) {
  const std::string out =
      shell("convert '" + png + "' -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) +
            "+" + std::to_string(y) + " +repage -fill black +opaque '" + colour + "' -fill white -opaque '" + colour +
            "' -format '%[fx:int(mean*w*h+0.5)]' info:");
  return std::atoi(out.c_str());
}

TEST(Screenshot, TheMainWindowShowsTheFrameSpansMarkedDayAndACentredZoom) {
  if (shell("command -v convert").empty()) GTEST_SKIP() << "ImageMagick is not installed";
  Xvfb x;
  if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
  Storage s;
  const std::string take = s.add("mjpg_u711", "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string png = s.program() + "/main.png";
  ::setenv("DISPLAY", x.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  // The X keyboard library reads its strings past a terminator the strict check minds, and the
  // session bus library keeps a block to the end: both are not ours.
  ::setenv("ASAN_OPTIONS", "detect_leaks=1:detect_stack_use_after_return=1", 1);
  ::setenv("LSAN_OPTIONS", "suppressions=" ZPT_VIEWER_TESTS_DIR "/xcb_lsan.supp", 1);
  zpt::test::ChildProcess p({viewerPath(), "--storage", "D:\\save",     "--date", "2024-03-05", "--open",
                             "0:" + take,  "--open",    "1:" + take,    "--play", "0.3",        "--pause",
                             "--jump",     "0:0.5",     "--jump",       "1:0.5",  "--zoom",     "1:200",
                             "--events",   "0",         "--screenshot", png});
  ASSERT_EQ(p.wait(60000), 0) << p.output();
  ASSERT_NE(p.output().find("screenshot file=" + png + " ok=1 width=1024 height=768"), std::string::npos) << p.output();

  // Screen 1 is selected: its frame is green, screen 0's black.
  const Pixel green = pixelAt(png, 392, 150);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(pixelAt(png, 71, 150).g, 0);
  EXPECT_EQ(pixelAt(png, 392 + 100, 76).g, 255);  // its top line

  // Each span of bar 0 starts at x(i) = i (W - 20) / maximum + 3 in red.
  const auto frames = [&] {
    const auto at = p.output().find("frames=");
    return at == std::string::npos ? 0 : std::atoi(p.output().c_str() + at + 7);
  }();
  ASSERT_GT(frames, 0);
  int spans = 0;
  for (std::size_t at = p.output().find("span screen=0 start="); at != std::string::npos;
       at = p.output().find("span screen=0 start=", at + 1)) {
    const int start = std::atoi(p.output().c_str() + at + 20);
    const int bx = 111 + start * (600 - 20) / frames + 3;
    const Pixel red = pixelAt(png, bx, 667 + 8 + 3);
    EXPECT_EQ(red.r, 255) << "span at frame " << start;
    EXPECT_EQ(red.g, 0);
    ++spans;
  }
  EXPECT_GT(spans, 0);

  // The 5th of March holds a recording: its number is drawn in yellow.
  EXPECT_GT(countColour(png, 808, 141, 184, 143, "#FFFF00"), 10);

  // 200 % keeps the picture's middle in the middle of the screen's picture area.
  const Pixel plain = pixelAt(png, 71 + 160, 76 + 120), zoomed = pixelAt(png, 392 + 160, 76 + 120);
  EXPECT_NEAR(zoomed.r, plain.r, 24);
  EXPECT_NEAR(zoomed.g, plain.g, 24);
  EXPECT_NEAR(zoomed.b, plain.b, 24);
  EXPECT_NE(p.output().find("zoom screen=1 percent=200 left=-160 top=-120 width=642 height=482"), std::string::npos)
      << p.output();
}

}  // namespace
}  // namespace viewer::e2e
