// Resident memory of the source filter, per filter: this process's RSS with 0, 1 and N filters
// against one devsim each on loopback, every filter probed and its "Preview" pin connected to a
// renderer, decoding 704x480 H.264 to YUY2 itself.
//   idle:      filters created, probed (Connect) and connected, the graphs not running;
//   streaming: the graphs running; then a burst (every renderer stops taking pictures for a
//              while, so frames pile up in the filter) and the state some seconds after it.
// The first filter also pays for what any filter needs once (code pages, the decoder library's
// tables, allocator arenas), so the per-filter figure is the step from 1 to N filters.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_args.h"
#include "devsim_fleet.h"
#include "resident_memory.h"
#include "source_graph.h"

namespace {

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
double mb(long kb) { return double(kb) / 1024.0; }

struct Bench {
  DevsimFleet& fleet;
  bool running;
  std::vector<std::unique_ptr<SourceGraph>> graphs;
  std::string error;

  bool add(int count) {
    for (int n = 0; n < count; ++n) {
      const int c = int(graphs.size());
      graphs.push_back(std::make_unique<SourceGraph>());
      SourceGraph& g = *graphs.back();
      if (!g.probe("127.0.0.1", fleet.port(c), &error) || !g.connect(0, &error)) return false;
      if (running && !g.run()) return error = "a graph does not run", false;
    }
    return true;
  }
};

void printLine(const std::string& state, int channels, const ResidentMemory& m0, const ResidentMemory& m1,
               const ResidentMemory& mn, double target) {
  const double perFilter = mb(mn.rssKb - m1.rssKb) / (channels - 1);
  const double perFilterAnon = mb(mn.anonKb - m1.anonKb) / (channels - 1);
  std::printf(
      "memory %s 704x480: RSS 0/1/%d filters %.1f/%.1f/%.1f MB; per filter %.2f MB (anon %.2f), "
      "first filter %.2f MB   target < %.0f MB: %s\n",
      state.c_str(), channels, mb(m0.rssKb), mb(m1.rssKb), mb(mn.rssKb), perFilter, perFilterAnon,
      mb(m1.rssKb - m0.rssKb), target, perFilter < target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  const bool streaming = argc > 1 && std::strcmp(argv[1], "streaming") == 0;
  const int channels = std::max(2, int(numberOption(argc, argv, "--channels", 16)));
  const double settle = numberOption(argc, argv, "--settle", 4);
  const double stallSeconds = numberOption(argc, argv, "--stall", 2);
  DevsimOptions o;
  o.bitrateKbps = int(numberOption(argc, argv, "--bitrate", 1000));

  char folder[] = "/tmp/zpt-filter-memory-XXXXXX";
  if (!::mkdtemp(folder)) return 2;
  DevsimFleet fleet(folder);
  Bench b{fleet, streaming, {}, {}};
  if (!fleet.start(channels, o, &b.error) || !registerSourceFilter(&b.error)) {
    std::fprintf(stderr, "filter_memory_bench: %s\n", b.error.c_str());
    return 1;
  }
  const ResidentMemory m0 = residentMemory();
  bool ok = b.add(1);
  if (ok) sleepSeconds(settle);
  const ResidentMemory m1 = residentMemory();
  ok = ok && b.add(channels - 1);
  if (ok) sleepSeconds(settle);
  const ResidentMemory mn = residentMemory();
  if (!ok) {
    std::fprintf(stderr, "filter_memory_bench: %s\n", b.error.c_str());
  } else if (!streaming) {
    printLine("idle (probed, connected, not running)", channels, m0, m1, mn, 3);
  } else {
    printLine("streaming at " + std::to_string(o.bitrateKbps) + " kbit/s", channels, m0, m1, mn, 12);
    for (auto& g : b.graphs) g->renderer().stall(true);
    sleepSeconds(stallSeconds);
    const ResidentMemory during = residentMemory();
    for (auto& g : b.graphs) g->renderer().stall(false);
    sleepSeconds(settle);
    const ResidentMemory after = residentMemory();
    const double perFilter = mb(after.rssKb - m0.rssKb) / channels;
    std::printf(
        "memory after a %.0f s burst: per filter %+.2f MB during, %+.2f MB %.0f s after; per filter %.2f MB "
        "(the %d filters' share of the step from 0, one-off costs included)   target < 12 MB: %s\n",
        stallSeconds, mb(during.rssKb - mn.rssKb) / channels, mb(after.rssKb - mn.rssKb) / channels, settle, perFilter,
        channels, perFilter < 12 ? "met" : "MISSED");
  }
  for (auto& g : b.graphs) g->stop();
  b.graphs.clear();
  fleet.stopAll();
  for (int c = 0; c < fleet.size(); ++c) ::unlink(fleet.sendTimes(c).c_str());
  ::rmdir(folder);
  return ok ? 0 : 1;
}
