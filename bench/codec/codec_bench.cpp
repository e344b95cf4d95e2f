// Throughput of the voice codecs and of the H.264 kit stand-in on files that run.sh prepares:
// ZPT_BENCH_PCM (16-bit mono PCM), ZPT_BENCH_H264_SD and ZPT_BENCH_H264_HD (Annex B with
// access unit delimiters). Each benchmark processes its whole file per iteration.
// "--run CASE IN OUT" does one case once as a whole process, file in, file out, as the
// reference tools (sox, ffmpeg) do, for run.sh's process-against-process comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "codec/g711.h"
#include "codec/g726.h"
#include "codec/h264_kit.h"

namespace {

std::vector<uint8_t> readPath(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> d(in ? static_cast<size_t>(in.tellg()) : 0);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()))) d.clear();
  return d;
}

std::vector<uint8_t> readFile(const char* env) {
  const char* path = std::getenv(env);
  return path ? readPath(path) : std::vector<uint8_t>{};
}

std::vector<int16_t> samplesOf(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> s(bytes.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(bytes::load16(bytes.data() + 2 * i));
  return s;
}

const std::vector<int16_t>& pcm() {
  static const std::vector<int16_t> samples = samplesOf(readFile("ZPT_BENCH_PCM"));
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
    (void)codec::g726Reset(st, 2);  // a fixed, valid code size
    codec::g726Encode(st, in.data(), in.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size() * 2));
}

void G726Decode16(benchmark::State& state) {
  const auto& in = pcm();
  std::vector<uint8_t> codes(codec::g726PackedBytes(2, in.size()));
  codec::G726State enc;
  (void)codec::g726Reset(enc, 2);  // a fixed, valid code size
  codec::g726Encode(enc, in.data(), in.size(), codes.data());
  std::vector<int16_t> out(codes.size() * 4);
  for (auto _ : state) {
    codec::G726State st;
    (void)codec::g726Reset(st, 2);  // a fixed, valid code size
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

// Every picture of the units through the kit, as the player asks for them; the picture count.
int64_t decodeH264(const std::vector<std::vector<uint8_t>>& units) {
  int64_t pictures = 0;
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
  return pictures;
}

void H264Decode(benchmark::State& state, const char* env) {
  const auto units = accessUnits(readFile(env));
  if (units.empty()) {
    state.SkipWithError("no stream");
    return;
  }
  int64_t pictures = 0;
  for (auto _ : state) pictures += decodeH264(units);
  state.counters["fps"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
}

// Streams the file through `step` (in bytes, out bytes) in blocks, as sox and ffmpeg do.
template <typename Step>
int streamFile(const char* inPath, const char* outPath, size_t block, Step step) {
  std::FILE* in = std::fopen(inPath, "rb");
  std::FILE* out = std::fopen(outPath, "wb");
  if (!in || !out) {
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    return 1;
  }
  std::vector<uint8_t> buf(block), res(block * 8);  // G.726 at 16 kbit/s: 8 bytes out per byte in
  size_t n;
  bool ok = true;
  while (ok && (n = std::fread(buf.data(), 1, block, in)) > 0) {
    const size_t m = step(buf.data(), n, res.data());
    ok = std::fwrite(res.data(), 1, m, out) == m;
  }
  std::fclose(in);
  return std::fclose(out) == 0 && ok ? 0 : 1;
}

// Little-endian samples of a block into host order and back.
void toSamples(const uint8_t* in, size_t n, int16_t* out) {
  for (size_t i = 0; i < n / 2; ++i) out[i] = static_cast<int16_t>(bytes::load16(in + 2 * i));
}
void toBytes(const int16_t* in, size_t n, uint8_t* out) {
  for (size_t i = 0; i < n; ++i) bytes::store16(out + 2 * i, static_cast<uint16_t>(in[i]));
}

// One case once, file in, file out.
int runCase(const char* name, const char* inPath, const char* outPath) {
  constexpr size_t kBlock = 1 << 16;  // a multiple of 4 samples: whole G.726 bytes per block
  const std::string c = name;
  std::vector<int16_t> pcm(kBlock * 4);
  codec::G726State st;
  (void)codec::g726Reset(st, 2);  // a fixed, valid code size
  if (c == "G711AlawEncode" || c == "G726Encode16") {
    const bool g726 = c == "G726Encode16";
    return streamFile(inPath, outPath, kBlock, [&](const uint8_t* in, size_t n, uint8_t* out) -> size_t {
      toSamples(in, n, pcm.data());
      return size_t(g726 ? codec::g726Encode(st, pcm.data(), n / 2, out) : codec::alawEncode(pcm.data(), n / 2, out));
    });
  }
  if (c == "G711AlawDecode" || c == "G726Decode16") {
    const bool g726 = c == "G726Decode16";
    return streamFile(inPath, outPath, kBlock, [&](const uint8_t* in, size_t n, uint8_t* out) -> size_t {
      const int samples = g726 ? codec::g726Decode(st, in, n, pcm.data()) : codec::alawDecode(in, n, pcm.data());
      toBytes(pcm.data(), size_t(samples), out);
      return size_t(samples) * 2;
    });
  }
  if (c == "H264Decode") return decodeH264(accessUnits(readPath(inPath))) > 0 ? 0 : 1;
  std::fprintf(stderr, "unknown case %s\n", name);
  return 2;
}

}  // namespace

BENCHMARK(G711AlawEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(G711AlawDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(G726Encode16)->Unit(benchmark::kMillisecond);
BENCHMARK(G726Decode16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(H264Decode, sd, "ZPT_BENCH_H264_SD")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(H264Decode, hd, "ZPT_BENCH_H264_HD")->Unit(benchmark::kMillisecond)->Iterations(3);
int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--run") == 0) return runCase(argv[2], argv[3], argv[4]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
