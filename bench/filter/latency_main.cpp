// Latency of the source filter from a frame's arrival on its socket to the delivery of its
// picture by the "Preview" pin, with N channels of H.264 decoded to YUY2 in one process.
//
// Arrival: each channel's devsim (one per channel, on loopback) stamps every frame on
// CLOCK_MONOTONIC when send() has taken the frame's last byte (--send-times). On loopback the
// bytes are in the filter's receive queue when send() returns, so the stamp is the frame's
// arrival at the filter's socket, on the same clock this process reads. A filter that reads too
// slowly would make devsim's send() wait and the stamp move later, so the bench also reports
// whether devsim kept its frame rate (frames sent against the window).
// Delivery: the moment the pin hands the sample to the renderer's input (DoRenderSample, no
// clock in the graph, so nothing waits there). The pin's own pacing sleep lies before it and
// counts, as it does for the viewer; with --no-pacing the same filter code runs built into this
// program with every wait of its pacing table zero, so a picture goes out as soon as it is
// ready and what is left is the filter's own work (receive, queue, decode, convert, copy).
// Pairing: the renderer reads from each picture which devsim picture it shows (the painted
// band offset gives the number modulo 64) and takes the latest frame of that number sent
// before the delivery, so dropped or merged frames cannot shift the pairing.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_args.h"
#include "devsim_fleet.h"
#include "latency_match.h"
#include "send_times_file.h"
#include "source_graph.h"

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

}  // namespace

int main(int argc, char** argv) {
  const int channels = int(numberOption(argc, argv, "--channels", 16));
  const double seconds = numberOption(argc, argv, "--seconds", 20);
  const double warmup = numberOption(argc, argv, "--warmup", 3);
  const Pacing pacing = flagOption(argc, argv, "--no-pacing") ? Pacing::None : Pacing::Device;
  DevsimOptions o;
  o.width = int(numberOption(argc, argv, "--width", 704));
  o.height = int(numberOption(argc, argv, "--height", 480));
  o.fps = int(numberOption(argc, argv, "--fps", 25));
  o.bitrateKbps = int(numberOption(argc, argv, "--bitrate", 1000));

  char folder[] = "/tmp/zpt-filter-latency-XXXXXX";
  if (!::mkdtemp(folder)) return 2;
  std::string error;
  DevsimFleet fleet(folder);
  std::vector<std::unique_ptr<SourceGraph>> graphs;
  bool ok = fleet.start(channels, o, &error) && registerSourceFilter(&error);
  const std::size_t keep = std::size_t((seconds + warmup + 10) * o.fps);
  for (int c = 0; ok && c < channels; ++c) {
    graphs.push_back(std::make_unique<SourceGraph>(pacing));
    ok = graphs.back()->probe("127.0.0.1", fleet.port(c), &error) && graphs.back()->connect(keep, &error);
  }
  for (auto& g : graphs)
    if (ok && !g->run()) ok = false, error = "a graph does not run";
  if (!ok) {
    std::fprintf(stderr, "filter_latency_bench: %s\n", error.c_str());
    for (auto& g : graphs) g->stop();
    return 1;
  }
  sleepSeconds(warmup);
  const std::int64_t from = monotonicNs();
  const double cpuFrom = cpuSeconds();
  sleepSeconds(seconds);
  const std::int64_t to = monotonicNs();
  const double cores = (cpuSeconds() - cpuFrom) / seconds;
  for (auto& g : graphs) g->stop();

  std::vector<double> all;
  int sent = 0, delivered = 0, unreadable = 0, unpaired = 0, reordered = 0;
  double worstChannelP99 = 0, behind = 0;
  for (int c = 0; c < channels; ++c) {
    ChannelLatency l = pairDeliveries(graphs[std::size_t(c)]->renderer().deliveries(),
                                      streamingSessionFrames(fleet.sendTimes(c)), from, to);
    sent += l.sent, delivered += l.delivered, unreadable += l.unreadable;
    unpaired += l.unpaired, reordered += l.reordered, behind += l.framesBehind;
    std::sort(l.ms.begin(), l.ms.end());
    worstChannelP99 = std::max(worstChannelP99, percentile(l.ms, 99));
    all.insert(all.end(), l.ms.begin(), l.ms.end());
  }
  graphs.clear();
  fleet.stopAll();
  for (int c = 0; c < channels; ++c) ::unlink(fleet.sendTimes(c).c_str());
  ::rmdir(folder);

  std::sort(all.begin(), all.end());
  const double p99 = percentile(all, 99);
  const double expected = double(channels) * o.fps * seconds;
  const double frameMs = o.fps > 0 ? 1000.0 / o.fps : 0;
  if (pacing == Pacing::None) {
    std::printf(
        "filter's own work (the pin's pacing left out), socket->Preview, %d x %dx%d H.264 %d fps -> YUY2: "
        "p50 %.1f ms  p99 %.1f ms  max %.1f ms  (worst channel p99 %.1f ms)%s%s\n",
        channels, o.width, o.height, o.fps, percentile(all, 50), p99, all.empty() ? 0.0 : all.back(), worstChannelP99,
        channels >= 16 ? "   target p99 < 15 ms at 16 channels: " : "",
        channels < 16 ? ""
        : all.empty() ? "NO DATA"
        : p99 < 15    ? "met"
                      : "MISSED");
  } else {
    std::printf(
        "with the pin's pacing as specified, socket->Preview, %d x %dx%d H.264 %d fps -> YUY2: p50 %.1f ms  "
        "p99 %.1f ms  max %.1f ms  (worst channel p99 %.1f ms); the pacing holds about three pictures "
        "and delivers each a frame time later, about 4.5 frame times = %.0f ms\n",
        channels, o.width, o.height, o.fps, percentile(all, 50), p99, all.empty() ? 0.0 : all.back(), worstChannelP99,
        4.5 * frameMs);
  }
  std::printf(
      "  over %.0f s: devsim sent %d frames (%.1f%% of %d fps x %d), pin delivered %d, paired %zu, "
      "unreadable %d, unpaired %d, out of order %d; at delivery a picture was %.1f frames behind the newest "
      "frame sent; process CPU %.2f cores\n",
      seconds, sent, 100.0 * sent / expected, o.fps, channels, delivered, all.size(), unreadable, unpaired, reordered,
      all.empty() ? 0.0 : behind / double(all.size()), cores);
  return all.empty() ? 1 : 0;
}
