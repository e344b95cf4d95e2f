// Decoding cost of the filter's decoding queue: an H.264 file cut into access units, fed to N
// queues (channels) in one process with YUY2 output, every picture drained as the pin would.
// Prints the CPU seconds used and the cores that N channels need at the given frame rate.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "codec/testing/video_samples.h"
#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/video_runable_queue.h"

using namespace pipeline;

namespace {

std::vector<std::vector<std::uint8_t>> accessUnits(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  return codec::testing::h264AccessUnits(file);
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long residentKb() {
  std::ifstream s("/proc/self/status");
  std::string line;
  while (std::getline(s, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Feeds every unit and drains every picture; returns the pictures seen.
std::uint64_t runChannel(const std::vector<std::vector<std::uint8_t>>& units, int width, int height) {
  auto pool = std::make_shared<FramePool>();
  QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
  q.setOutputFormat(VideoOutputFormat{0x8, std::uint32_t(width), std::uint32_t(height), std::uint32_t(width * 2)});
  q.start();
  std::uint64_t seen = 0;
  std::uint32_t number = 0;
  std::vector<std::uint8_t> sink(std::size_t(width) * height * 2);
  for (const auto& u : units) {
    FrameRecord* r = nullptr;
    while (!(r = pool->get(u.size()))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    r->format.codec = netlib::fourcc("H264");
    r->format.width = std::uint16_t(width);
    r->format.height = std::uint16_t(height);
    r->pictureType = number == 0 ? 'I' : 'P';
    r->frameNumber = ++number;
    r->frameStep = 1;
    r->dataLength = std::uint32_t(u.size());
    std::memcpy(r->data(), u.data(), u.size());
    pool->addReference(r);
    while (q.put(r) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pool->release(r);
    VideoItem item;
    while (q.depth() > 8) {
      if (q.next(&item)) {
        std::memcpy(sink.data(), item.data, std::min<std::size_t>(item.length, sink.size()));
        q.giveBack(item, 0), ++seen;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen < units.size() && std::chrono::steady_clock::now() < until) {
    VideoItem item;
    if (q.next(&item)) q.giveBack(item, 0), ++seen;
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  q.stop();
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: filter_decode_bench FILE.h264 WIDTH HEIGHT CHANNELS [FPS]\n");
    return 2;
  }
  const auto units = accessUnits(argv[1]);
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), channels = std::atoi(argv[4]);
  const double fps = argc > 5 ? std::atof(argv[5]) : 25;
  const double cpu0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::uint64_t> seen(static_cast<std::size_t>(channels), 0);
  std::vector<std::thread> threads;
  for (int c = 0; c < channels; ++c) threads.emplace_back([&, c] { seen[std::size_t(c)] = runChannel(units, w, h); });
  long peakKb = 0;
  for (auto& t : threads) t.join();
  peakKb = residentKb();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = cpuSeconds() - cpu0;
  std::uint64_t total = 0, lost = 0;
  for (auto s : seen) total += s, lost += units.size() - s;
  const double streamSeconds = double(units.size()) / fps;
  std::printf("channels=%d frames=%zu pictures=%llu lost=%llu cpu_s=%.3f wall_s=%.3f cores_at_%gfps=%.2f rss_kb=%ld\n",
              channels, units.size(), static_cast<unsigned long long>(total), static_cast<unsigned long long>(lost),
              cpu, wall, fps, cpu / streamSeconds, peakKb);
  return 0;
}
