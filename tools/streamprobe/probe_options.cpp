#include "probe_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace streamprobe {
namespace {

const char kUsage[] =
    "usage: streamprobe [options]\n"
    "Connects to a device, logs in, receives for a while and prints what it learned.\n"
    "  --host HOST          device address or name (default 127.0.0.1)\n"
    "  --port N             TCP port (default 1852)\n"
    "  --user NAME          login id (default root)\n"
    "  --password TEXT      password (default wasp)\n"
    "  --channel N          camera channel 1..4 (default 1)\n"
    "  --alias TEXT         relay alias\n"
    "  --seconds S          how long to receive (default 5)\n"
    "  --audio              ask for audio too\n"
    "  --talkback FILE.raw  log in with the talk-back flag and upload this A-law file\n"
    "Output: a login line, then at the end\n"
    "  video_frames=N audio_frames=N lost_frames=N events=N serial=N keepalives_sent=N\n"
    "Exit status: 0 success, 2 login refused (authentication), 3 too many viewers,\n"
    "4 socket error, 5 server error or time-out, 6 invalid message, 7 recording failed,\n"
    "1 bad command line.\n";

}  // namespace

bool parseProbeOptions(int argc, char** argv, ProbeOptions& o, int& exitCode) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kRecordUsage, stdout);
      exitCode = 0;
      return false;
    }
    bool recordOk = true;
    if (parseRecordOption(argc, argv, i, o.record, recordOk)) {
      if (!recordOk) {
        std::fprintf(stderr, "streamprobe: bad or missing value for %s\n", a.c_str());
        exitCode = 1;
        return false;
      }
      continue;
    }
    if (a == "--audio") {
      o.audio = true;
      continue;
    }
    static const char* const kValued[] = {"--host",    "--port",  "--user",    "--password",
                                          "--channel", "--alias", "--seconds", "--talkback"};
    if (std::find(std::begin(kValued), std::end(kValued), a) == std::end(kValued)) {
      std::fprintf(stderr, "streamprobe: unknown option %s (see --help)\n", a.c_str());
      exitCode = 1;
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "streamprobe: %s needs a value (see --help)\n", a.c_str());
      exitCode = 1;
      return false;
    }
    const std::string v = argv[++i];
    char* end = nullptr;
    bool ok = true;
    if (a == "--host") {
      o.host = v;
      ok = !v.empty();
    } else if (a == "--port") {
      const long n = std::strtol(v.c_str(), &end, 10);
      ok = *end == '\0' && n > 0 && n < 65536;
      o.port = static_cast<std::uint16_t>(n);
    } else if (a == "--user") {
      o.user = v;
      ok = v.size() < 16;
    } else if (a == "--password") {
      o.password = v;
      ok = v.size() < 16;
    } else if (a == "--channel") {
      const long n = std::strtol(v.c_str(), &end, 10);
      ok = *end == '\0' && n >= 1 && n <= 4;
      o.channel = static_cast<int>(n);
    } else if (a == "--alias") {
      o.alias = v;
      ok = v.size() < 32;
    } else if (a == "--seconds") {
      o.seconds = std::strtod(v.c_str(), &end);
      ok = *end == '\0' && o.seconds >= 0 && o.seconds <= 86400;
    } else if (a == "--talkback") {
      o.talkbackFile = v;
    } else {
      std::fprintf(stderr, "streamprobe: unknown option %s (see --help)\n", a.c_str());
      exitCode = 1;
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "streamprobe: bad value for %s\n", a.c_str());
      exitCode = 1;
      return false;
    }
  }
  return true;
}

}  // namespace streamprobe
