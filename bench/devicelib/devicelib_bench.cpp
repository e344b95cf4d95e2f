// Device library kernels: the JSON syntax checker's throughput on a large document, and local
// message round trips against raw sendto/recvfrom of the same size.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "device/lib/cicomm.h"
#include "device/lib/jsonchk.h"
#include "device/lib/qlv_socket.h"

namespace {

// A large document of the kind services exchange: records with strings, numbers and nesting.
std::string makeDocument(size_t bytes) {
  std::mt19937 rng(42);
  std::string d = "[";
  for (int i = 0; d.size() < bytes; ++i) {
    if (i) d += ",\n ";
    d += "{\"id\": " + std::to_string(i) + ", \"name\": \"camera-" + std::to_string(rng() % 10000) +
         "\", \"ip\": \"10.0." + std::to_string(rng() % 256) + "." + std::to_string(rng() % 256) +
         "\", \"fps\": " + std::to_string(rng() % 30 + 1) + ".5, \"enabled\": " + (rng() % 2 ? "true" : "false") +
         ", \"tags\": [\"a\\u00e9\", \"b\\n\", null, -1.25e-3], \"motion\": {\"sens\": " + std::to_string(rng() % 100) +
         ", \"areas\": [1, 2, 3, 4]}}";
  }
  return d + "]";
}

const std::string& document() {
  static const std::string d = [] {
    std::string doc = makeDocument(16 << 20);
    if (const char* out = std::getenv("DEVICELIB_BENCH_JSON")) std::ofstream(out, std::ios::binary) << doc;
    return doc;
  }();
  return d;
}

void BM_JsonCheck(benchmark::State& state) {
  const std::string& d = document();
  for (auto _ : state) {
    int r = JSONCHK_CheckLen(d.data(), d.size(), 64);
    if (r != 0) state.SkipWithError("document rejected");
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}
BENCHMARK(BM_JsonCheck)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int portOf(int s) {
  sockaddr_in a{};
  socklen_t l = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
  return ntohs(a.sin_port);
}

constexpr int kPayload = 1024;

void BM_LocalMessageRoundTrip(benchmark::State& state) {
  auto a = std::make_unique<CICOMM>(), b = std::make_unique<CICOMM>();
  CICOMM_Init(a.get(), 0);
  CICOMM_Init(b.get(), 0);
  for (CICOMM* c : {a.get(), b.get()}) {
    close(c->sock);
    c->sock = QLV_OpenLocalUDPSSocket(0);
    c->port = static_cast<uint32_t>(portOf(c->sock));
  }
  std::string data(kPayload, 'x');
  uint32_t cmd;
  for (auto _ : state) {
    CICOMM_Send(a.get(), 1, static_cast<int>(b->port), data.data(), kPayload);
    CICOMM_Recv(b.get(), &cmd);
    CICOMM_Send(b.get(), 2, static_cast<int>(a->port), CICOMM_GetData(b.get()), kPayload);
    benchmark::DoNotOptimize(CICOMM_Recv(a.get(), &cmd));
  }
  CICOMM_Close(a.get());
  CICOMM_Close(b.get());
}
BENCHMARK(BM_LocalMessageRoundTrip)->MinTime(2.0);

void BM_RawUdpRoundTrip(benchmark::State& state) {
  int a = QLV_OpenLocalUDPSSocket(0), b = QLV_OpenLocalUDPSSocket(0);
  sockaddr_in ta{}, tb{};
  ta.sin_family = tb.sin_family = AF_INET;
  ta.sin_addr.s_addr = tb.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ta.sin_port = htons(static_cast<uint16_t>(portOf(a)));
  tb.sin_port = htons(static_cast<uint16_t>(portOf(b)));
  // Header and data as the message carries them, so both sides move the same bytes.
  std::string out(CICOMM_HEADER_SIZE + kPayload, 'x');
  std::string in(CICOMM_MAX_DATAGRAM, '\0');
  for (auto _ : state) {
    sendto(a, out.data(), out.size(), 0, reinterpret_cast<sockaddr*>(&tb), sizeof tb);
    ssize_t n = recvfrom(b, in.data(), in.size(), 0, nullptr, nullptr);
    sendto(b, in.data(), static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&ta), sizeof ta);
    benchmark::DoNotOptimize(recvfrom(a, in.data(), in.size(), 0, nullptr, nullptr));
  }
  close(a);
  close(b);
}
BENCHMARK(BM_RawUdpRoundTrip)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
