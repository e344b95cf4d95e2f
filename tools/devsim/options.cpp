#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "video_encoder.h"

namespace devsim {
namespace {

const char kUsage[] =
    "usage: devsim [options]\n"
    "Device simulator: the device side of the stream protocol on one TCP port.\n"
    "  --bind ADDR          listen address (default 127.0.0.1; \"::\" or 0.0.0.0 for all)\n"
    "  --port N             TCP port (default 1852; 0 picks one, printed as port=N)\n"
    "  --user NAME          accepted login id (default root)\n"
    "  --password TEXT      accepted password (default wasp)\n"
    "  --model CODE         model code, K79M is the four-channel model (default K84M)\n"
    "  --platform NAME      platform name (default TUVA)\n"
    "  --camera NAME        camera name (default DEVSIM)\n"
    "  --channels N         channel count (default 1, K79M: 4)\n"
    "  --no-talkback        refuse talk-back uploads (capability bit 2 clear)\n"
    "  --alias TEXT         relay mode: logins must carry this alias; the reply starts with it\n"
    "  --video CODEC        H264, H264F (field pictures), MJPG, DX50, MP4S, MPG1, MPG2, H263 or none\n"
    "                       (default H264)\n"
    "  --width W --height H picture size (default 352 x 240; H263: 352 x 288, and only 128 x 96,\n"
    "                       176 x 144, 352 x 288, 704 x 576 or 1408 x 1152)\n"
    "  --fps N              frames per second, 1..30 (default 15)\n"
    "  --bitrate KBPS       video bit rate (default 1000)\n"
    "  --frame-type N       1 key pictures only, 2 also 'P' (default), 3 also 'B' (MPG1, MPG2, DX50, MP4S)\n"
    "  --audio CODEC        A711, U711, G726, MPCM, IPCM or none (default G726)\n"
    "  --audio-rate HZ      sample rate (default 8000)\n"
    "  --audio-channels N   1 or 2, ADPCM only (default 1)\n"
    "  --motion-every S     switch motion on/off every S seconds\n"
    "  --input-every S      switch the digital input every S seconds\n"
    "  --serial-every S     send a \"SERI\" block every S seconds\n"
    "  --max-viewers N      sessions at once before \"OVMX\" (default 4)\n"
    "  --misbehave MODE     silent-login, close-mid-message, oversized, malformed or stall\n"
    "  --misbehave-after N  video frames before misbehaving (default 5)\n"
    "  --max-frames N       per session, stop sending (but keep-alive answers) after N video frames\n"
    "  --resize-after N     per session, halve the picture size after N video frames\n"
    "  --tint RRGGBB        colour the pictures: their chroma is this colour's (brightness keeps the pattern)\n"
    "  --apply-settings     act on the client's settings as a camera does: VBIT sets the bit rate (headers and\n"
    "                       encoder), VRES reopens the encoder at the code's size, SFPS sets the frame rate;\n"
    "                       later logins keep them; the exit line adds pctl= bitrate= width= height=\n"
    "  --seconds S          run for S seconds (default: until SIGINT/SIGTERM)\n"
    "  --once               end when the first logged-in session ends\n"
    "  --log FILE           write what clients send as JSON lines (a camera control also with its\n"
    "                       channel, control id and value bytes as hex)\n"
    "  --talkback-out FILE  keep the talk-back uploads' sound data in FILE, their voice-frame data\n"
    "                       (headers stripped) in FILE.voice\n"
    "  --send-times FILE    per video frame sent: session, frame number, CLOCK_MONOTONIC ns\n"
    "At exit it prints its counts: video_frames= audio_frames= events= serial= keepalives=\n"
    "uploads= upload_bytes= logins= refused= talkback_frames= talkback_bad_frames= clock_sets=\n"
    "clock=YYYY-MM-DDTHH:MM:SS (the last time set by control 0x4000, or none) outputs=0xMMMM (the\n"
    "outputs switched by control 0x3000) dout=N (the last \"DOUT\")\n";

bool toInt(const char* text, long min, long max, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

bool toSeconds(const char* text, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || v < 0 || v > 1e6) return false;
  out = v;
  return true;
}

// Six hexadecimal digits, RRGGBB.
bool toTint(const char* text, int& out) {
  if (std::strlen(text) != 6 || std::strspn(text, "0123456789abcdefABCDEF") != 6) return false;
  out = static_cast<int>(std::strtol(text, nullptr, 16));
  return true;
}

bool oneOf(const std::string& v, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed) {
    if (v == a) return true;
  }
  return false;
}

// H.263 codes its standard sizes only: CIF unless a size is given, and a halving by
// --resize-after must land on one too.
bool checkH263Size(Options& o, bool sizeGiven, int& exitCode) {
  if (o.video != "H263") return true;
  if (!sizeGiven) o.width = 352, o.height = 288;
  const bool halved = VideoEncoder::isH263Size(o.width, o.height) && o.resizeAfter > 0;
  const int w = halved ? o.width / 2 : o.width, h = halved ? o.height / 2 : o.height;
  if (VideoEncoder::isH263Size(w, h)) return true;
  std::fprintf(stderr, "devsim: H263 takes only 128x96, 176x144, 352x288, 704x576 or 1408x1152, not %dx%d%s\n", w, h,
               halved ? " (the size after --resize-after)" : "");
  exitCode = 2;
  return false;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, int& exitCode) {
  bool channelsGiven = false, sizeGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      exitCode = 0;
      return false;
    }
    if (a == "--no-talkback") {
      o.talkBack = false;
      continue;
    }
    if (a == "--once") {
      o.once = true;
      continue;
    }
    if (a == "--apply-settings") {
      o.applySettings = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "devsim: %s needs a value (see --help)\n", a.c_str());
      exitCode = 2;
      return false;
    }
    const char* v = argv[++i];
    int n = 0;
    bool ok = true;
    if (a == "--bind") o.bind = v;
    else if (a == "--port") {
      ok = toInt(v, 0, 65535, n);
      o.port = static_cast<std::uint16_t>(n);
    } else if (a == "--user") {
      o.user = v;
      ok = o.user.size() < 16;
    } else if (a == "--password") {
      o.password = v;
      ok = o.password.size() < 16;
    } else if (a == "--model") {
      o.model = v;
      ok = o.model.size() == 4;
    } else if (a == "--platform") {
      o.platform = v;
      ok = !o.platform.empty();
    } else if (a == "--camera") {
      o.camera = v;
      ok = o.camera.size() < 32;
    } else if (a == "--channels") {
      ok = toInt(v, 1, 4, o.channels);
      channelsGiven = true;
    } else if (a == "--alias") {
      o.alias = v;
      ok = !o.alias.empty() && o.alias.size() < 32;
    } else if (a == "--video") {
      o.video = v;
      ok = oneOf(o.video, {"H264", "H264F", "MJPG", "DX50", "MP4S", "MPG1", "MPG2", "H263", "none"});
    } else if (a == "--width") sizeGiven = true, ok = toInt(v, 16, 4096, o.width) && o.width % 2 == 0;
    else if (a == "--height") sizeGiven = true, ok = toInt(v, 16, 4096, o.height) && o.height % 4 == 0;
    else if (a == "--fps") ok = toInt(v, 1, 30, o.fps);
    else if (a == "--bitrate") ok = toInt(v, 16, 65535, o.bitrateKbps);
    else if (a == "--frame-type") ok = toInt(v, 1, 3, o.frameType);
    else if (a == "--audio") {
      o.audio = v;
      ok = oneOf(o.audio, {"A711", "U711", "G726", "MPCM", "IPCM", "none"});
    } else if (a == "--audio-rate") ok = toInt(v, 8000, 48000, o.audioRate);
    else if (a == "--audio-channels") ok = toInt(v, 1, 2, o.audioChannels);
    else if (a == "--motion-every") ok = toSeconds(v, o.motionEvery);
    else if (a == "--input-every") ok = toSeconds(v, o.inputEvery);
    else if (a == "--serial-every") ok = toSeconds(v, o.serialEvery);
    else if (a == "--max-viewers") ok = toInt(v, 0, 64, o.maxViewers);
    else if (a == "--misbehave-after") ok = toInt(v, 0, 1000000, o.misbehaveAfter);
    else if (a == "--seconds") ok = toSeconds(v, o.seconds);
    else if (a == "--resize-after") ok = toInt(v, 0, 100000000, o.resizeAfter);
    else if (a == "--max-frames") {
      ok = toInt(v, 0, 100000000, n);
      o.maxFrames = n;
    } else if (a == "--tint") ok = toTint(v, o.tint);
    else if (a == "--log") o.logFile = v;
    else if (a == "--talkback-out") o.talkbackOut = v;
    else if (a == "--send-times") o.sendTimesFile = v;
    else if (a == "--misbehave") {
      const std::string m = v;
      if (m == "silent-login") o.misbehave = Misbehaviour::SilentLogin;
      else if (m == "close-mid-message") o.misbehave = Misbehaviour::CloseMidMessage;
      else if (m == "oversized") o.misbehave = Misbehaviour::Oversized;
      else if (m == "malformed") o.misbehave = Misbehaviour::Malformed;
      else if (m == "stall") o.misbehave = Misbehaviour::Stall;
      else ok = false;
    } else {
      std::fprintf(stderr, "devsim: unknown option %s (see --help)\n", a.c_str());
      exitCode = 2;
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "devsim: bad value for %s: %s\n", a.c_str(), v);
      exitCode = 2;
      return false;
    }
  }
  if (!channelsGiven && o.model == "K79M") o.channels = 4;
  if (o.frameType == 3 && o.video != "none" && !VideoEncoder::codesBPictures(o.video)) {
    std::fprintf(stderr, "devsim: --frame-type 3 needs MPG1, MPG2, DX50 or MP4S, not %s\n", o.video.c_str());
    exitCode = 2;
    return false;
  }
  return checkH263Size(o, sizeGiven, exitCode);
}

}  // namespace devsim
