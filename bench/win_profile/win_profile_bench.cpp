// Profile engine timings on a generated 50-camera NodeInfo.mni.
//   win_profile_bench --generate FILE       writes the sample file
//   win_profile_bench --file=FILE [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "nodeinfo_sample.h"
#include "win/profile.h"
#include "win/profile_io.h"

namespace {

std::string g_file;

// What the manager pays at start: read the file and parse it (cache emptied every time).
void BM_ColdLoad(benchmark::State& state) {
  for (auto _ : state) {
    win::ClearProfileCache();
    benchmark::DoNotOptimize(win::LoadProfile(g_file));
  }
}
BENCHMARK(BM_ColdLoad)->Unit(benchmark::kMillisecond);

// Every later read of the unchanged file: one stat and a cache hit.
void BM_CachedLoad(benchmark::State& state) {
  win::LoadProfile(g_file);
  for (auto _ : state) benchmark::DoNotOptimize(win::LoadProfile(g_file));
}
BENCHMARK(BM_CachedLoad)->Unit(benchmark::kMicrosecond);

// The parse alone, from bytes in memory.
void BM_ParseOnly(benchmark::State& state) {
  std::string bytes;
  win::ReadWholeFile(g_file, bytes, nullptr, 1u << 30);
  for (auto _ : state) benchmark::DoNotOptimize(win::ProfileDocument::Parse(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// The whole loader: cold load plus every key of every camera through the profile calls.
void BM_LoaderReadsEveryKey(benchmark::State& state) {
  for (auto _ : state) {
    win::ClearProfileCache();
    benchmark::DoNotOptimize(bench::ReadNodeInfoLikeTheLoader(g_file));
  }
}
BENCHMARK(BM_LoaderReadsEveryKey)->Unit(benchmark::kMillisecond);

// The loader written on one snapshot: cold load plus every key from the parsed document.
void BM_LoaderOnSnapshot(benchmark::State& state) {
  for (auto _ : state) {
    win::ClearProfileCache();
    benchmark::DoNotOptimize(bench::ReadNodeInfoFromSnapshot(g_file));
  }
}
BENCHMARK(BM_LoaderOnSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--generate") == 0) {
    if (!bench::WriteNodeInfoSample(argv[2], 50)) {
      std::perror(argv[2]);
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--file=", 7) == 0) g_file = argv[i] + 7;
  }
  if (g_file.empty()) {
    std::fprintf(stderr, "usage: %s --generate FILE | --file=FILE [benchmark flags]\n", argv[0]);
    return 2;
  }
  if (bench::ReadNodeInfoLikeTheLoader(g_file) != 50) {
    std::fprintf(stderr, "%s: not a 50-camera NodeInfo.mni\n", g_file.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
