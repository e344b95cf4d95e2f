// Four screens over the simulator's takes, opened, played, jumped, zoomed, snapped and closed
// over and over: nothing a player thread holds is freed under it, and every state stays one of
// the seven.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "media/stock_filters.h"
#include "media/video_surface.h"
#include "viewer/core/screen_wrapper_model.h"
#include "viewer/core/wrapper_layout.h"

namespace viewer {
namespace {

class Host : public ScreenHost {
 public:
  std::atomic<int> ended{0};
  int notices = 0;
  void NotifyParent(int) override { ++notices; }
  void SetTicking(bool) override {}
  void PostTick() override {}
  void StateChanged(int) override {}
  void ShowPosition(int position, int maximum, const std::string&) override {
    EXPECT_GE(maximum, 0);
    EXPECT_GE(position, 0);
    EXPECT_LE(position, maximum);
  }
  std::shared_ptr<media::VideoSurface> MakeSurface() override { return media::createVideoSurface(); }
  std::uintptr_t WindowHandle() override { return 0; }
  unsigned GraphEventMessage() override { return 0; }
  void PostPlayerEnded() override { ++ended; }
};

std::string take(const char* name) { return std::string(ZPT_VIEWER_TAKES_DIR) + "/" + name + ".avi"; }

TEST(ScreenCycles, FourScreensOpenJumpAndCloseFiveHundredTimes) {
  media::registerStockFilters();
  const char* takes[] = {"h264_g726", "mjpg_u711", "h264f_a711", "mp4s_ipcm", "mpg2_a711", "killed"};
  std::array<Host, 4> hosts;
  std::array<std::unique_ptr<ScreenModel>, 4> screens;
  std::array<ScreenModel*, 4> models{};
  for (int i = 0; i < 4; ++i) {
    screens[std::size_t(i)] = std::make_unique<ScreenModel>(hosts[std::size_t(i)], kScreenIdFirst + i);
    models[std::size_t(i)] = screens[std::size_t(i)].get();
  }
  ScreenWrapperModel wrapper(models);
  wrapper.MultiView();
  unsigned seed = 1;
  auto rnd = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  char dir[] = "/tmp/viewer-cycles-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  int opened = 0;
  for (int n = 0; n < 500; ++n) {
    const int i = n % 4;
    ScreenModel& s = *models[std::size_t(i)];
    wrapper.Select(int(rnd(5)));
    switch (rnd(6)) {
      case 0:
      case 1:
        if (s.SetMediaFile(take(takes[rnd(6)]))) {
          ++opened;
          EXPECT_EQ(s.state(), MODE_STOP);
          s.Play();
        }
        break;
      case 2: s.MoveFrame(double(rnd(101)) / 100); break;
      case 3: s.SetZoomCommand(kZoom100 + int(rnd(5))); break;
      case 4: s.SetRate(double(rnd(5)) * 0.4); break;
      default:
        if (s.state() == MODE_PLAY || s.state() == MODE_PAUSE) s.DoSnapShot(dir);
        s.Close();
        EXPECT_EQ(s.state(), MODE_IDLE);
        break;
    }
    EXPECT_GE(s.state(), MODE_IDLE);
    EXPECT_LE(s.state(), MODE_FORWARD);
    std::this_thread::sleep_for(std::chrono::milliseconds(rnd(20)));  // the players run a while
  }
  for (auto& s : screens) s->Close();
  std::system((std::string("rm -rf '") + dir + "'").c_str());
  int ended = 0;
  for (const Host& h : hosts) ended += h.ended;
  std::printf("opened %d takes, %d ended on their own\n", opened, ended);
  EXPECT_GT(opened, 100);
}

}  // namespace
}  // namespace viewer
