// graphplay: plays a media file through the filter graph; see --help.
#include <cstdio>

#include "graph_player.h"
#include "play_options.h"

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
  PlayResult result;
  int rc = playFile(*options, &result, &error);
  if (rc != 0) {
    std::fprintf(stderr, "graphplay: %s\n", error.c_str());
    return rc;
  }
  std::printf("frames=%llu width=%ld height=%ld\n", static_cast<unsigned long long>(result.frames), result.width,
              result.height);
  return 0;
}
