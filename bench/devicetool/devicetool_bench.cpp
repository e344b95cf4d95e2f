// filencrc32 over a file, as the package check reads it (512-byte chunks from a stdio stream).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/tool/flash_package.h"

namespace {

const char* benchFile() {
  const char* f = std::getenv("MQT_BENCH_FILE");
  return f != nullptr ? f : "/tmp/mqt-bench.bin";
}

void BM_FileCrc32(benchmark::State& state) {
  FILE* f = std::fopen(benchFile(), "rb");
  if (f == nullptr) {
    state.SkipWithError("no bench file");
    return;
  }
  std::fseek(f, 0, SEEK_END);
  long long size = std::ftell(f);
  setvbuf(f, nullptr, _IOFBF, 64 * 1024);
  uint32_t crc = 0;
  for (auto _ : state) {
    std::rewind(f);
    crc = mqt::filencrc32(0, f, size);
    benchmark::DoNotOptimize(crc);
  }
  std::fclose(f);
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["crc"] = static_cast<double>(crc);
}
BENCHMARK(BM_FileCrc32)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
