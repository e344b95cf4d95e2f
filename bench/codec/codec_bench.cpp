// Throughput of the voice codecs and of the H.264 kit stand-in on files that run.sh prepares:
// ZPT_BENCH_PCM (16-bit mono PCM), ZPT_BENCH_H264_SD and ZPT_BENCH_H264_HD (Annex B with
// access unit delimiters). Each benchmark processes its whole file per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec/g711.h"
#include "codec/g726.h"
#include "codec/h264_kit.h"
#include "bytes/little_endian.h"

namespace {

std::vector<uint8_t> readFile(const char* env) {
  const char* path = std::getenv(env);
  if (!path) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<int16_t>& pcm() {
  static const std::vector<int16_t> samples = [] {
    const auto bytes = readFile("ZPT_BENCH_PCM");
    std::vector<int16_t> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(bytes::load16(bytes.data() + 2 * i));
    return s;
  }();
  return samples;
}

void G711AlawEncode(benchmark::State& state) {
  const auto& in = pcm();
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    codec::alawEncode(in.data(), in.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size() * 2));
}

void G711AlawDecode(benchmark::State& state) {
  const auto& in = pcm();
  std::vector<uint8_t> codes(in.size());
  codec::alawEncode(in.data(), in.size(), codes.data());
  std::vector<int16_t> out(in.size());
  for (auto _ : state) {
    codec::alawDecode(codes.data(), codes.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size() * 2));
}

void G726Encode16(benchmark::State& state) {
  const auto& in = pcm();
  std::vector<uint8_t> out(codec::g726PackedBytes(2, in.size()));
  for (auto _ : state) {
    codec::G726State st;
    codec::g726Reset(st, 2);
    codec::g726Encode(st, in.data(), in.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size() * 2));
}

void G726Decode16(benchmark::State& state) {
  const auto& in = pcm();
  std::vector<uint8_t> codes(codec::g726PackedBytes(2, in.size()));
  codec::G726State enc;
  codec::g726Reset(enc, 2);
  codec::g726Encode(enc, in.data(), in.size(), codes.data());
  std::vector<int16_t> out(codes.size() * 4);
  for (auto _ : state) {
    codec::G726State st;
    codec::g726Reset(st, 2);
    codec::g726Decode(st, codes.data(), codes.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size() * 2));
}

std::vector<std::vector<uint8_t>> accessUnits(const std::vector<uint8_t>& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i + 4 < s.size(); ++i)
    if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1 && (s[i + 3] & 0x1F) == 9) starts.push_back(i);
  std::vector<std::vector<uint8_t>> units;
  for (size_t k = 0; k < starts.size(); ++k) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
    units.emplace_back(s.begin() + long(starts[k]), s.begin() + long(end));
  }
  return units;
}

void H264Decode(benchmark::State& state, const char* env) {
  const auto units = accessUnits(readFile(env));
  if (units.empty()) {
    state.SkipWithError("no stream");
    return;
  }
  int64_t pictures = 0;
  for (auto _ : state) {
    const Hi264DecAttr attr{0, 0, 120, 68, 16, 0, nullptr};
    Hi264DecHandle dec = Hi264DecCreate(&attr);
    Hi264Picture pic;
    for (const auto& u : units) {
      int32_t rc = Hi264DecFrame(dec, u.data(), uint32_t(u.size()), 0, 0, &pic, 0);
      while (rc == HI264_PICTURE || rc == HI264_ASK_AGAIN) {
        if (rc == HI264_PICTURE) ++pictures;
        rc = Hi264DecFrame(dec, nullptr, 0, 0, 0, &pic, 0);
      }
    }
    while (Hi264DecFrame(dec, nullptr, 0, 0, 0, &pic, 1) == HI264_PICTURE) ++pictures;
    Hi264DecDestroy(dec);
  }
  state.counters["fps"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(G711AlawEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(G711AlawDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(G726Encode16)->Unit(benchmark::kMillisecond);
BENCHMARK(G726Decode16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(H264Decode, sd, "ZPT_BENCH_H264_SD")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(H264Decode, hd, "ZPT_BENCH_H264_HD")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
