// The viewer's screens playing real takes, for bench/viewer/run.sh, which sets the references
// (ffmpeg on the same files) beside these figures:
//   --make-take SRC.avi OUT.avi [ULAW.raw]  remux an ffmpeg AVI into a take as the recorder
//                                           writes it (fixed header, extra records, idx1),
//                                           with G.711 u-law sound when a raw file is given
//   --rate16 TAKE                           one screen at rate 16 to the end: the pictures the
//                                           own player decoded and converted, wall and CPU time
//   --four SECONDS T1 T2 T3 T4              four screens at rate 1: how far each screen's shown
//                                           picture strays from the wall clock, CPU time
//   --jumps TAKE COUNT                      jumps while paused: time until the picture shows,
//                                           and the picture's time for ffmpeg -ss
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bytes/little_endian.h"
#include "media/stock_filters.h"
#include "recording/avi_writer.h"
#include "recording/frame_extra_record.h"
#include "testing/pulse_daemon.h"
#include "viewer/core/screen_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A screen without windows: no surface (the pictures are converted, not drawn), no graph window.
class Host : public viewer::ScreenHost {
 public:
  std::atomic<int> ended{0};
  void NotifyParent(int) override {}
  void SetTicking(bool) override {}
  void PostTick() override {}
  void StateChanged(int) override {}
  void ShowPosition(int, int, const std::string&) override {}
  std::shared_ptr<media::VideoSurface> MakeSurface() override { return nullptr; }
  std::uintptr_t WindowHandle() override { return 0; }
  unsigned GraphEventMessage() override { return 0; }
  void PostPlayerEnded() override { ++ended; }
};

// The video of an AVI that ffmpeg wrote: its coding, size, rate and "00dc" chunks by "idx1".
struct SourceVideo {
  std::string fourcc;
  int width = 0, height = 0, fps = 25;
  struct Frame {
    std::vector<std::uint8_t> data;
    bool key = false;
  };
  std::vector<Frame> frames;
};

bool readSource(const std::string& path, SourceVideo& out) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> d{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  auto tag = [&](std::size_t at) {
    return at + 4 <= d.size() ? std::string(d.begin() + long(at), d.begin() + long(at) + 4) : "";
  };
  if (tag(0) != "RIFF" || tag(8) != "AVI ") return false;
  std::size_t movi = 0, idx = 0;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    const std::uint32_t n = bytes::load32(d.data() + at + 4);
    if (tag(at) == "LIST" && tag(at + 8) == "hdrl") {
      for (std::size_t k = at + 12; k + 64 < at + 8 + n && k + 64 < d.size(); ++k) {
        if (tag(k) == "avih") {
          out.width = int(bytes::load32(d.data() + k + 8 + 32));
          out.height = int(bytes::load32(d.data() + k + 8 + 36));
        }
        if (tag(k) == "strh" && tag(k + 8) == "vids") {
          out.fourcc = tag(k + 12);
          const std::uint32_t scale = bytes::load32(d.data() + k + 28), rate = bytes::load32(d.data() + k + 32);
          if (scale) out.fps = int(rate / scale);
          break;
        }
      }
    }
    if (tag(at) == "LIST" && tag(at + 8) == "movi") movi = at + 8;
    if (tag(at) == "idx1") idx = at;
    at += 8 + n + (n & 1);
  }
  if (!movi || !idx) return false;
  const std::uint32_t entries = bytes::load32(d.data() + idx + 4) / 16;
  for (std::uint32_t e = 0; e < entries; ++e) {
    const std::uint8_t* p = d.data() + idx + 8 + 16 * e;
    if (std::string(p, p + 4) != "00dc") continue;
    const std::size_t at = movi + bytes::load32(p + 8);
    const std::uint32_t n = bytes::load32(p + 12);
    if (at + 8 + n > d.size()) break;
    out.frames.push_back(
        {{d.begin() + long(at) + 8, d.begin() + long(at + 8 + n)}, (bytes::load32(p + 4) & 0x10) != 0});
  }
  return !out.frames.empty();
}

int makeTake(const std::string& source, const std::string& out, const char* ulawPath) {
  SourceVideo in;
  if (!readSource(source, in)) {
    std::fprintf(stderr, "%s: not an AVI with an index\n", source.c_str());
    return 1;
  }
  std::vector<std::uint8_t> ulaw;
  if (ulawPath) {
    std::ifstream f(ulawPath, std::ios::binary);
    ulaw.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  recording::StreamDescription v;
  v.tag = recording::code::kVideo;
  v.fourcc = bytes::fourcc(in.fourcc == "FMP4" || in.fourcc == "DX50" ? "DX50" : in.fourcc == "MJPG" ? "MJPG" : "H264");
  v.fps = std::uint8_t(in.fps);
  v.width = std::uint16_t(in.width);
  v.height = std::uint16_t(in.height);
  recording::StreamDescription a;
  a.tag = recording::code::kAudio;
  a.fourcc = recording::code::kUlaw;
  a.channels = 1;
  a.bits = 8;
  a.sampleRate = 8000;
  int status = 0;
  win::ErrorCode werr = 0;
  auto w = recording::AviWriter::create(out, &v, ulaw.empty() ? nullptr : &a, status, werr);
  if (!w) return 1;
  const std::size_t perPicture = 8000 / std::size_t(std::max(1, in.fps));
  std::uint8_t extra[recording::kFrameExtraRecordSize];
  for (std::size_t i = 0; i < in.frames.size(); ++i) {
    const auto& f = in.frames[i];
    const std::uint32_t us = std::uint32_t(i * 1000000 / std::size_t(std::max(1, in.fps)));
    recording::writeFrameExtraRecord({std::uint32_t(i), 1709632800 + us / 1000000, us % 1000000, 0}, extra);
    if (w->writeVideo(f.data.data(), f.data.size(), f.key ? 'I' : 'P', extra, sizeof extra) != 0) return 1;
    const std::size_t at = i * perPicture;
    if (at + perPicture <= ulaw.size()) {
      recording::writeFrameExtraRecord({std::uint32_t(i), 1709632800 + us / 1000000, us % 1000000, 0}, extra);
      if (w->writeAudio(ulaw.data() + at, perPicture, extra, sizeof extra) != 0) return 1;
    }
  }
  return w->close() == 0 ? 0 : 1;
}

bool open(viewer::ScreenModel& s, const std::string& path) {
  if (s.SetMediaFile(path) != 1) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return false;
  }
  return true;
}

int rate16(const std::string& take) {
  Host host;
  viewer::ScreenModel s(host, 1);
  if (!open(s, take)) return 1;
  s.SetRate(16);
  const double cpu0 = cpuSeconds();
  const auto t0 = Clock::now();
  s.Play();
  while (host.ended.load() == 0 && since(t0) < 600) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const double wall = since(t0), cpu = cpuSeconds() - cpu0;
  const viewer::ScreenProgress p = s.endProgress().decoded ? s.endProgress() : s.progress();
  const double fps = s.openInfo().fps > 0 ? s.openInfo().fps : 25;
  std::printf("rate16 kind=%s pictures=%llu wall_s=%.3f cpu_s=%.3f paced_fps=%.1f achieved_fps=%.1f cpu_fps=%.1f\n",
              s.kind() == viewer::PlayerKind::Own ? "own" : "graph", (unsigned long long)p.decoded, wall, cpu, fps * 16,
              double(p.decoded) / wall, double(p.decoded) / cpu);
  s.Close();
  return 0;
}

int four(double seconds, char** takes) {
  zpt::test::PulseDaemon pulse;  // the MJPEG take's sound goes to a private null sink
  if (!pulse.ok()) std::fprintf(stderr, "no sound server: %s\n", pulse.why().c_str());
  std::array<Host, 4> hosts;
  std::vector<std::unique_ptr<viewer::ScreenModel>> screens;
  for (int i = 0; i < 4; ++i) {
    screens.push_back(std::make_unique<viewer::ScreenModel>(hosts[std::size_t(i)], i + 1));
    if (!open(*screens.back(), takes[i])) return 1;
  }
  const double cpu0 = cpuSeconds();
  std::array<Clock::time_point, 4> first{};
  std::array<double, 4> firstMs{}, worst{};
  std::array<std::int64_t, 4> last{};
  last.fill(-1);
  for (auto& s : screens) s->Play();
  const auto t0 = Clock::now();
  auto tick = t0;
  while (since(t0) < seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool onTimer = Clock::now() - tick >= std::chrono::milliseconds(200);
    if (onTimer) tick = Clock::now();
    for (std::size_t i = 0; i < 4; ++i) {
      viewer::ScreenModel& s = *screens[i];
      if (onTimer) s.OnTimer();
      const viewer::ScreenProgress p = s.progress();
      if (p.picture < 0 || p.picture == last[i]) continue;
      last[i] = p.picture;
      const double fps = s.openInfo().fps > 0 ? s.openInfo().fps : 25;
      const double ms = double(p.picture) * 1000.0 / fps;
      if (first[i] == Clock::time_point{}) {
        first[i] = Clock::now();
        firstMs[i] = ms;
        continue;
      }
      // How far the shown picture's time is from the wall time since the first one.
      const double wall = since(first[i]) * 1000.0;
      worst[i] = std::max(worst[i], std::abs((ms - firstMs[i]) - wall));
    }
  }
  const double cpu = cpuSeconds() - cpu0;
  double all = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const viewer::ScreenProgress p = screens[i]->progress();
    std::printf("four screen=%zu kind=%s coding=%s pictures=%llu audio_ms=%llu drift_max_ms=%.0f\n", i,
                screens[i]->kind() == viewer::PlayerKind::Own ? "own" : "graph", screens[i]->openInfo().coding.c_str(),
                (unsigned long long)p.decoded, (unsigned long long)p.audioMs, worst[i]);
    all = std::max(all, worst[i]);
  }
  std::printf("four seconds=%.1f cpu_s=%.3f drift_max_ms=%.0f\n", seconds, cpu, all);
  for (auto& s : screens) s->Close();
  return 0;
}

int jumps(const std::string& take, int count) {
  Host host;
  viewer::ScreenModel s(host, 1);
  if (!open(s, take)) return 1;
  s.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  s.Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double fps = s.openInfo().fps > 0 ? s.openInfo().fps : 25;
  unsigned seed = 7;
  auto rnd = [&] { return double((seed = seed * 1103515245u + 12345u) / 65536u % 10000u) / 10000.0; };
  std::vector<double> times;
  for (int n = 0; n < count; ++n) {
    const viewer::ScreenProgress before = s.progress();
    double fraction = 0.05 + 0.9 * rnd();
    const auto t0 = Clock::now();
    s.MoveFrame(fraction);
    viewer::ScreenProgress p = before;
    // Shown: another picture, or the same one shown again.
    while (((p = s.progress()).picture == before.picture && p.shown == before.shown) && since(t0) < 5)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double ms = since(t0) * 1000.0;
    const std::int64_t now = p.picture;
    if (p.picture == before.picture && p.shown == before.shown) {
      std::printf("jump n=%d fraction=%.4f shown=0\n", n, fraction);
      continue;
    }
    times.push_back(ms);
    std::printf("jump n=%d fraction=%.4f picture=%lld seconds=%.3f ms=%.2f\n", n, fraction, (long long)now,
                double(now) / fps, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::sort(times.begin(), times.end());
  const double p95 =
      times.empty() ? 0 : times[std::min(times.size() - 1, std::size_t(std::ceil(0.95 * double(times.size()))) - 1)];
  std::printf("jumps kind=%s shown=%zu of %d p50_ms=%.2f p95_ms=%.2f\n",
              s.kind() == viewer::PlayerKind::Own ? "own" : "graph", times.size(), count,
              times.empty() ? 0 : times[times.size() / 2], p95);
  s.Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  media::registerStockFilters();
  if (argc >= 4 && std::strcmp(argv[1], "--make-take") == 0)
    return makeTake(argv[2], argv[3], argc >= 5 ? argv[4] : nullptr);
  if (argc == 3 && std::strcmp(argv[1], "--rate16") == 0) return rate16(argv[2]);
  if (argc == 7 && std::strcmp(argv[1], "--four") == 0) return four(std::atof(argv[2]), argv + 3);
  if (argc == 4 && std::strcmp(argv[1], "--jumps") == 0) return jumps(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: see the top of viewer_play_bench.cpp\n");
  return 2;
}
