// graphplay: plays a media file through the filter graph; see --help.
#include <QApplication>

#include <cstdio>
#include <memory>

#include "graph_player.h"
#include "media/window/window_support.h"
#include "play_options.h"
#include "ui/display_platform.h"
#include "window_host.h"

int main(int argc, char** argv) {
  std::string error;
  bool help = false;
  auto options = parsePlayOptions(argc, argv, &error, &help);
  if (help) {
    std::fputs(kPlayUsage, stdout);
    return 0;
  }
  if (!options) {
    std::fprintf(stderr, "graphplay: %s\n%s", error.c_str(), kPlayUsage);
    return 2;
  }
  // The picture goes into a window when a display is there; without one it plays all the same.
  std::unique_ptr<QApplication> app;
  std::unique_ptr<WindowHost> host;
  if (!options->nullRenderer) {
    std::string why;
    if (ui::ChooseDisplayPlatform(&why)) {
      app = std::make_unique<QApplication>(argc, argv);
      media::installWindowSupport();
      host = std::make_unique<WindowHost>("graphplay: " + options->file);
    } else {
      std::fprintf(stderr, "graphplay: %s; playing without a window\n", why.c_str());
    }
  }
  PlayResult result;
  int rc = playFile(*options, host.get(), &result, &error);
  host.reset();
  if (rc != 0) {
    std::fprintf(stderr, "graphplay: %s\n", error.c_str());
    return rc;
  }
  std::printf("frames=%llu width=%ld height=%ld\n", static_cast<unsigned long long>(result.frames), result.width,
              result.height);
  return 0;
}
