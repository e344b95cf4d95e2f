// streamprobe: logs in to a device, receives for a while and prints what it learned.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "netsource/netlib/control_commands.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/serial_data_block.h"
#include "netsource/netlib/stream_session.h"
#include "netsource/netlib/tcp_connect.h"
#include "probe_options.h"
#include "record_option.h"

namespace {

using namespace netlib;
using namespace netlib::result;

enum ExitCode {
  kOk = 0,
  kUsage = 1,
  kAuth = 2,
  kOvermax = 3,
  kSocket = 4,
  kServer = 5,
  kInvalid = 6,
  kRecordFailed = 7
};

struct Tally {
  std::uint64_t video = 0, audio = 0, lost = 0, events = 0, serial = 0;
  bool haveFrame = false;
  std::uint32_t lastFrame = 0;
};

std::string codecText(FourCC code) { return code == 0 ? "none" : fourccText(code); }

int exitForError(std::uint32_t error) {
  switch (error) {
    case kTooManyViewers: return kOvermax;
    case kAuthRefused: return kAuth;
    case kConnectFailed:
    case kSocketFailure: return kSocket;
    case kTimeout: return kServer;
    default: return kInvalid;
  }
}

const char* errorName(std::uint32_t error) {
  switch (error) {
    case kConnectFailed: return "connect failed";
    case kSocketFailure: return "socket error";
    case kTimeout: return "server error (time-out)";
    case kInvalidMessage: return "invalid message";
    default: return "error";
  }
}

// Why no session stood, in words: the connection's own reason when there was one.
std::string failureText(const StreamSession& s, std::uint32_t error, const std::string& host) {
  const int why = s.lastConnectError();
  if (why == kHostNotFound) return "unknown host " + host;
  if (why == ECONNREFUSED) return "connection refused";
  if (why == EHOSTUNREACH || why == ENETUNREACH) return "no route to host";
  if (why == ETIMEDOUT) return "timed out connecting";
  if (error == kTimeout) return "timed out: the device did not answer the login (server error)";
  if (why != 0 && (error == kConnectFailed || error == kSocketFailure)) return std::strerror(why);
  return errorName(error);
}

void printLogin(const DeviceInfoBlock& d) {
  std::printf(
      "login=ok model=%s platform=%s camera=\"%.*s\" channels=%u video=%s width=%u "
      "height=%u fps=%u audio=%s rate=%u\n",
      fourccText(d.modelCode).c_str(), fourccText(d.platformName).c_str(), static_cast<int>(cameraNameLength(d)),
      d.cameraName, d.channelCount, codecText(d.videoCodec).c_str(), d.width, d.height, d.fps,
      codecText(d.audioCodec).c_str(), sampleRateOfCode(d.audioRateCode));
  std::fflush(stdout);
}

void count(const StreamSession& s, std::uint32_t word, Tally& t) {
  const SessionResults& r = s.results();
  switch (kindOf(word)) {
    case kVideo:
      ++t.video;
      if (t.haveFrame && r.frameNumber > t.lastFrame + 1) t.lost += r.frameNumber - t.lastFrame - 1;
      t.haveFrame = true;
      t.lastFrame = r.frameNumber;
      break;
    case kAudio: ++t.audio; break;
    case kEvent: ++t.events; break;
    case kOtherControl: {
      SerialDataView v;
      if (r.payloadLength >= 4 && readFourCC(r.payload) == tag::kSeri &&
          readSerialData(r.payload + 4, r.payloadLength - 4, v) && serialTypeOf(v.port) != 0) {
        ++t.serial;
      }
      break;
    }
    default: break;
  }
}

// Paces the talk-back file at 8000 bytes a second in uploads of 900 bytes.
struct TalkBack {
  std::vector<std::uint8_t> data;
  std::size_t sent = 0;
  std::uint64_t startMs = 0;
  void pump(StreamSession& s) {
    const std::uint64_t due = (monotonicMillis() - startMs) * 8;  // bytes due by now
    while (sent < data.size() && sent < due) {
      const std::size_t n = std::min<std::size_t>(900, data.size() - sent);
      s.sendAudioEx(fourcc("A711"), 1, 8, 8, data.data() + sent, n);
      sent += n;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  streamprobe::ProbeOptions o;
  int exitCode = 0;
  if (!streamprobe::parseProbeOptions(argc, argv, o, exitCode)) return exitCode;

  TalkBack talk;
  std::uint32_t flags = stream_flag::kVideo | (o.audio || o.record.audio ? stream_flag::kAudio : 0);
  if (!o.talkbackFile.empty()) {
    std::ifstream in(o.talkbackFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "streamprobe: cannot read %s\n", o.talkbackFile.c_str());
      return kUsage;
    }
    talk.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    flags |= stream_flag::kTalkBack;
  }
  auto session =
      StreamSession::create(o.host.c_str(), o.port, static_cast<std::uint8_t>(o.channel),
                            o.alias.empty() ? nullptr : o.alias.c_str(), o.user.c_str(), o.password.c_str(), flags);
  if (!session) {
    std::fprintf(stderr, "streamprobe: host, user, password or alias too long\n");
    return kUsage;
  }

  // Login: the first answer decides; no reconnect.
  std::uint32_t word = 0;
  while (true) {
    session->waitSocket(0, 100000);
    word = session->step();
    if (errorOf(word) != 0 || kindOf(word) == kLoginAccepted || kindOf(word) == kLoginTalkBackRefused) break;
  }
  if (errorOf(word) == kTooManyViewers || errorOf(word) == kAuthRefused) {
    std::printf("login=refused reason=%s\n", errorOf(word) == kTooManyViewers ? "OVMX" : "AUTH");
    return exitForError(errorOf(word));
  }
  if (errorOf(word) != 0) {
    std::fprintf(stderr, "streamprobe: %s port %u: %s\n", o.host.c_str(), unsigned(o.port),
                 failureText(*session, errorOf(word), o.host).c_str());
    return exitForError(errorOf(word));
  }
  printLogin(session->results().deviceInfo);
  if (kindOf(word) == kLoginTalkBackRefused && !talk.data.empty()) {
    std::fprintf(stderr, "streamprobe: the device refuses talk-back\n");
  }

  std::unique_ptr<streamprobe::ProbeRecorder> recorder;
  if (!o.record.file.empty()) {
    recorder = std::make_unique<streamprobe::ProbeRecorder>(o.record);
    if (!recorder->start(session->results().deviceInfo)) return kRecordFailed;
  }

  Tally tally;
  int result = kOk;
  talk.startMs = monotonicMillis();
  const std::uint64_t end = monotonicMillis() + static_cast<std::uint64_t>(o.seconds * 1000);
  while (monotonicMillis() < end) {
    if (!talk.data.empty()) talk.pump(*session);
    session->waitSocket(0, 50000);
    word = session->step();
    if (errorOf(word) != 0) {
      std::fprintf(stderr, "streamprobe: %s\n", errorName(errorOf(word)));
      result = exitForError(errorOf(word));
      break;
    }
    count(*session, word, tally);
    if (recorder) recorder->onStep(*session, word);
  }
  std::printf(
      "video_frames=%llu audio_frames=%llu lost_frames=%llu events=%llu serial=%llu "
      "keepalives_sent=%u\n",
      static_cast<unsigned long long>(tally.video), static_cast<unsigned long long>(tally.audio),
      static_cast<unsigned long long>(tally.lost), static_cast<unsigned long long>(tally.events),
      static_cast<unsigned long long>(tally.serial), session->keepAlivesSent());
  if (recorder && !recorder->finish() && result == kOk) result = kRecordFailed;
  session->close();
  return result;
}
