// Receive path of the stream session on loopback, measured against a plain recv loop over the
// same bytes in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "netsource/netlib/session_result.h"
#include "netsource/netlib/stream_session.h"
#include "netsource/netlib/test_access.h"
#include "netsource/netlib/video_frame_header.h"

namespace {

using namespace netlib;

struct Loopback {
  int client = -1, server = -1;
  Loopback() {
    const int l = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(l, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(l, 1);
    socklen_t len = sizeof a;
    ::getsockname(l, reinterpret_cast<sockaddr*>(&a), &len);
    client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a);
    server = ::accept(l, nullptr, nullptr);
    ::close(l);
  }
  ~Loopback() {
    if (server >= 0) ::close(server);
  }
};

// Video messages of frameSize data bytes, as a device sends them.
std::vector<std::uint8_t> videoMessages(std::size_t count, std::size_t frameSize) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> m(69 + frameSize, 0x42);
  VideoFrameHeader h;
  h.codec = fourcc("H264");
  h.width = 720;
  h.height = 480;
  for (std::size_t i = 0; i < count; ++i) {
    h.frameNumber = static_cast<std::uint32_t>(i + 1);
    h.seconds = static_cast<std::uint32_t>(i / 30);
    writeVideoHeader(h, 69, static_cast<std::uint32_t>(frameSize), m.data());
    bytes.insert(bytes.end(), m.begin(), m.end());
  }
  return bytes;
}

void sendAll(int fd, const std::vector<std::uint8_t>& bytes, std::size_t chunk, double bytesPerSecond) {
  const auto start = std::chrono::steady_clock::now();
  std::size_t off = 0;
  while (off < bytes.size()) {
    if (bytesPerSecond > 0) {
      const auto due = start + std::chrono::duration<double>(double(off) / bytesPerSecond);
      std::this_thread::sleep_until(due);
    }
    const std::size_t n = std::min(chunk, bytes.size() - off);
    const ssize_t r = ::send(fd, bytes.data() + off, n, MSG_NOSIGNAL);
    if (r <= 0) return;
    off += static_cast<std::size_t>(r);
  }
}

double threadCpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Receives everything with a session; returns the frame bytes it handed out.
std::size_t sessionReceive(int fd, std::size_t messages, long waitMicros) {
  auto s = StreamSession::create("127.0.0.1", 1, 1, nullptr, "u", "p", 3);
  TestAccess::adoptStreamingSocket(*s, fd, false);
  std::size_t got = 0, bytes = 0;
  while (got < messages) {
    s->waitSocket(0, waitMicros);
    const std::uint32_t w = s->step();
    if (result::kindOf(w) == result::kVideo) {
      ++got;
      bytes += s->results().payloadLength;
    } else if (result::errorOf(w) != 0) {
      break;
    }
  }
  return bytes;
}

std::size_t plainReceive(int fd, std::size_t total, int pollMs) {
  std::vector<std::uint8_t> buffer(1 << 20);
  std::size_t got = 0;
  while (got < total) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, pollMs);
    const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n == 0) break;
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got;
}

constexpr std::size_t kFrames = 2000;
constexpr std::size_t kFrameSize = 32768;

void BM_SessionReceive(benchmark::State& state) {
  const auto bytes = videoMessages(kFrames, kFrameSize);
  for (auto _ : state) {
    Loopback link;
    std::thread tx([&] { sendAll(link.server, bytes, 1 << 20, 0); });
    benchmark::DoNotOptimize(sessionReceive(link.client, kFrames, 1000000));
    tx.join();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_PlainRecv(benchmark::State& state) {
  const auto bytes = videoMessages(kFrames, kFrameSize);
  for (auto _ : state) {
    Loopback link;
    std::thread tx([&] { sendAll(link.server, bytes, 1 << 20, 0); });
    benchmark::DoNotOptimize(plainReceive(link.client, bytes.size(), 1000));
    tx.join();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A 4 Mbit/s stream at 30 frames a second for five seconds; CPU of the receiving thread.
template <bool UseSession>
void BM_Cpu4Mbit(benchmark::State& state) {
  constexpr double kRate = 4e6 / 8;
  constexpr std::size_t kFramesCpu = 150;
  const auto bytes = videoMessages(kFramesCpu, static_cast<std::size_t>(kRate / 30) - 69);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    Loopback link;
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = threadCpuSeconds();
    std::thread tx([&] { sendAll(link.server, bytes, static_cast<std::size_t>(kRate / 30), kRate); });
    if (UseSession) {
      sessionReceive(link.client, kFramesCpu, 300000);  // the filter waits up to 300 ms
    } else {
      plainReceive(link.client, bytes.size(), 300);
    }
    cpu += threadCpuSeconds() - cpu0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tx.join();
  }
  state.counters["cpu_percent"] = 100.0 * cpu / wall;
}

BENCHMARK(BM_SessionReceive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainRecv)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_TEMPLATE(BM_Cpu4Mbit, true)
    ->Name("BM_SessionCpu4Mbit")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_Cpu4Mbit, false)
    ->Name("BM_PlainCpu4Mbit")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
