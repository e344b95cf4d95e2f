#include "probe_options.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

const char* graphProbeUsage() {
  return "usage: graphprobe [--host H] [--port P] [--user U] [--password W] [--channel N]\n"
         "                  [--seconds S] [--internal-codec] [--no-audio] [--snapshot FILE.bmp] [--record FILE]\n"
         "Builds a media graph with the network source filter (created by class id after registering\n"
         "libZPTNetSource.so), the decoder the viewer control would choose and counting renderers, runs it\n"
         "against a device and prints every graph event as event=CODE p1=.. p2=.., then\n"
         "decoded_frames=N fps_events=N width=W height=H audio_samples=N.\n"
         "--internal-codec makes the filter decode itself; --snapshot saves the last picture;\n"
         "--record records through IZPTRecordControl.\n"
         "Exit status: 0 pictures arrived, 1 none, 2 bad arguments or login refused (user and password),\n"
         "3 the graph could not be built, 4 the recording did not start or failed, 5 no snapshot,\n"
         "6 login refused: too many viewers, 7 socket error (no connection, or it broke),\n"
         "8 the device did not answer in time (server error).\n";
}

namespace {
bool toNumber(const std::string& v, double lo, double hi, double* out) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (v.empty() || *end || d < lo || d > hi) return false;
  *out = d;
  return true;
}
}  // namespace

bool parseGraphProbeOptions(int argc, char** argv, GraphProbeOptions* o, std::string* error, bool* help) {
  *help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      *help = true;
      return false;
    }
    if (a == "--internal-codec") {
      o->internalCodec = true;
      continue;
    }
    if (a == "--no-audio") {
      o->audio = false;
      continue;
    }
    static const char* const kWithValue[] = {"--host",    "--port",    "--user",     "--password",
                                             "--channel", "--seconds", "--snapshot", "--record"};
    if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue)) {
      *error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= argc) {
      *error = "missing value for " + a;
      return false;
    }
    const std::string v = argv[++i];
    double d = 0;
    bool ok = true;
    if (a == "--host") o->host = v;
    else if (a == "--port") ok = toNumber(v, 1, 65535, &d), o->port = int(d);
    else if (a == "--user") o->user = v;
    else if (a == "--password") o->password = v;
    else if (a == "--channel") ok = toNumber(v, 1, 4, &d), o->channel = int(d);
    else if (a == "--seconds") ok = toNumber(v, 0.1, 86400, &d), o->seconds = d;
    else if (a == "--snapshot") o->snapshot = v;
    else o->record = v;
    if (!ok) {
      *error = "bad value for " + a + ": " + v;
      return false;
    }
  }
  return true;
}
