// 32 channels at 4 Mbit/s in one process: each has a paced producer (as a session thread) and a
// recorder thread writing its AVI and index. Prints the process CPU as a share of one core and
// what was dropped, next to 32 plain write loops that put the same frames into files directly.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "avi_input.h"
#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/record_feeder.h"
#include "netsource/pipeline/recorder_thread.h"

using namespace pipeline;
using Clock = std::chrono::steady_clock;

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Totals {
  std::atomic<std::uint64_t> frames{0};
  std::atomic<std::uint64_t> dropped{0};
  std::atomic<std::uint64_t> bytes{0};
};

// Calls send(frame) at the input's frame rate for `seconds`.
template <typename Send>
void paced(const bench::AviInput& in, double seconds, Send send) {
  const auto period = std::chrono::microseconds(1000000 / in.fps);
  const auto start = Clock::now();
  auto next = start;
  for (std::size_t i = 0; Clock::now() - start < std::chrono::duration<double>(seconds); ++i) {
    send(in.frames[i % in.frames.size()], static_cast<std::uint32_t>(i + 1));
    next += period;
    std::this_thread::sleep_until(next);
  }
}

void recorderChannel(const bench::AviInput& in, const std::string& path, double seconds, Totals& t) {
  auto pool = std::make_shared<FramePool>();
  auto feeder = std::make_shared<RecordFeeder>();
  auto queue = std::make_shared<RecordVideoQueue>(pool);
  feeder->attachVideoQueue(queue);
  feeder->setEvents(false, false, 0, 0);
  RecorderThread recorder(feeder, [](long, long, long) {});
  recorder.setPath(path + ".avi");
  recorder.setIndexPath((path + ".idx").c_str());
  recorder.setSaveIndex(true);
  recorder.start();
  const netlib::FourCC codec = bench::codecOf(in);
  std::uint64_t put = 0;
  paced(in, seconds, [&](const bench::InputFrame& f, std::uint32_t n) {
    // A channel's stream starts at a key picture.
    const bench::InputFrame& frame = n == 1 ? in.frames[0] : f;
    FrameRecord* r = pool->get(frame.length);
    if (r == nullptr) {
      ++t.dropped;
      return;
    }
    bench::describePicture(*r, in, codec, frame);
    r->frameNumber = n;
    r->seconds = n / static_cast<std::uint32_t>(in.fps);
    r->dataLength = frame.length;
    std::memcpy(r->data(), in.dataOf(frame), frame.length);
    pool->addReference(r);
    if (feeder->putVideo(r) == RecordVideoQueue::kQueued) ++put;
    pool->release(r);
  });
  while (queue->queued() > 0 && recorder.running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  recorder.stop();
  t.frames += recorder.recordedVideo();
  t.dropped += put - recorder.recordedVideo();
}

// The producers alone: what the session threads do for the recorders anyway (pool record,
// copy, release) without a recorder, so the recorders' own cost can be told apart.
void producerChannel(const bench::AviInput& in, const std::string&, double seconds, Totals& t) {
  auto pool = std::make_shared<FramePool>();
  paced(in, seconds, [&](const bench::InputFrame& f, std::uint32_t) {
    FrameRecord* r = pool->get(f.length);
    if (r == nullptr) {
      ++t.dropped;
      return;
    }
    std::memcpy(r->data(), in.dataOf(f), f.length);
    pool->release(r);
    ++t.frames;
  });
}

void plainChannel(const bench::AviInput& in, const std::string& path, double seconds, Totals& t) {
  const int fd = ::open((path + ".raw").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  paced(in, seconds, [&](const bench::InputFrame& f, std::uint32_t) {
    if (::write(fd, in.dataOf(f), f.length) == static_cast<ssize_t>(f.length)) {
      ++t.frames;
    } else {
      ++t.dropped;
    }
  });
  ::close(fd);
}

template <typename Channel>
double run(const char* name, Channel channel, const bench::AviInput& in, const std::string& dir, int channels,
           double seconds) {
  Totals t;
  const double cpu0 = cpuSeconds();
  const auto wall0 = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < channels; ++c) {
    threads.emplace_back([&, c] { channel(in, dir + "/" + name + std::to_string(c), seconds, t); });
  }
  for (auto& th : threads) th.join();
  const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
  const double share = (cpuSeconds() - cpu0) / wall * 100;
  std::printf("%s: %d channels, %llu frames written, %llu dropped, %.2f%% of a core\n", name, channels,
              static_cast<unsigned long long>(t.frames.load()), static_cast<unsigned long long>(t.dropped.load()),
              share);
  return share;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pipeline_recorders_load IN.avi DIR [channels] [seconds]\n");
    return 2;
  }
  bench::AviInput in;
  std::string error;
  if (!bench::readAviInput(argv[1], in, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const int channels = argc > 3 ? std::atoi(argv[3]) : 32;
  const double seconds = argc > 4 ? std::atof(argv[4]) : 5;
  const double ours = run("recorders", recorderChannel, in, argv[2], channels, seconds);
  const double ref = run("plain_writes", plainChannel, in, argv[2], channels, seconds);
  const double base = run("producers_only", producerChannel, in, argv[2], channels, seconds);
  std::printf(
      "cpu_recorders=%.2f cpu_plain=%.2f ratio=%.2f recorder_share=%.2f (target: recorders < 5%%, "
      "0 dropped)\n",
      ours, ref, ref > 0 ? ours / ref : 0.0, ours - ref);
  std::printf("recorders_own=%.2f plain_writes_own=%.2f (each less producers_only=%.2f)\n", ours - base, ref - base,
              base);
  return 0;
}
