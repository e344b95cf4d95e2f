#include "play_options.h"

#include <cstdlib>
#include <cstring>

const char* const kPlayUsage =
    "usage: graphplay FILE [--null] [--snapshot FILE.bmp] [--seconds S] [--rate R] [--pcm FILE.raw]\n"
    "Plays FILE through the filter graph (file source, splitter, decoder, renderer) and prints\n"
    "  frames=N width=W height=H\n"
    "The video is shown in a window when a display is there (closing it ends the playback).\n"
    "  --null           render with a renderer that only counts, as fast as the graph goes (no window)\n"
    "  --snapshot F     save the last picture (GetCurrentImage) as a BMP file\n"
    "  --seconds S      stop after S seconds\n"
    "  --rate R         play at rate R (0 < R <= 16)\n"
    "  --pcm F          write the sound the audio renderer plays to F (raw PCM as decoded)\n";

namespace {
bool number(const char* s, double* out) {
  char* end = nullptr;
  double v = std::strtod(s, &end);
  if (!s[0] || *end) return false;
  *out = v;
  return true;
}
}  // namespace

std::optional<PlayOptions> parsePlayOptions(int argc, char** argv, std::string* error, bool* help) {
  PlayOptions o;
  *help = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        *error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      *help = true;
      return std::nullopt;
    } else if (a == "--null") {
      o.nullRenderer = true;
    } else if (a == "--snapshot") {
      const char* v = value("--snapshot");
      if (!v) return std::nullopt;
      o.snapshot = v;
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v || !number(v, &o.seconds) || o.seconds <= 0) {
        if (v) *error = "--seconds needs a positive number";
        return std::nullopt;
      }
    } else if (a == "--rate") {
      const char* v = value("--rate");
      if (!v || !number(v, &o.rate) || o.rate <= 0 || o.rate > 16) {
        if (v) *error = "--rate needs a number above 0 and at most 16";
        return std::nullopt;
      }
    } else if (a == "--pcm") {
      const char* v = value("--pcm");
      if (!v) return std::nullopt;
      o.pcm = v;
    } else if (!a.empty() && a[0] == '-') {
      *error = "unknown option " + a;
      return std::nullopt;
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      *error = "only one file can be played";
      return std::nullopt;
    }
  }
  if (o.file.empty()) {
    *error = "no file given";
    return std::nullopt;
  }
  if (o.nullRenderer && !o.snapshot.empty()) {
    *error = "--snapshot needs a real renderer; it cannot be used with --null";
    return std::nullopt;
  }
  return o;
}
