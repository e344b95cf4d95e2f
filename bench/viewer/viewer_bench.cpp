// Our G.726 / G.711 decoding and index rebuild on the files run.sh prepares:
// ZPT_BENCH_G726 (16 kbit/s, low pair first), ZPT_BENCH_ALAW, and ZPT_BENCH_AVI, a recording
// this program writes with the recorder's AVI writer ("--make-recording FILE [FRAMES]").
// "--run CASE IN OUT" does one case once as a whole process, file in, file out, as the
// reference tools do, for run.sh's process-against-process comparison. DayListing1000 lists
// the day "--make-day STORAGE" makes below ZPT_BENCH_DAY (play_compare.py sets it against
// Python).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "recording/avi_writer.h"
#include "recording/frame_extra_record.h"
#include "viewer/core/g711_decoder.h"
#include "viewer/core/g726_decoder.h"
#include "viewer/core/index_parser.h"
#include "viewer/core/recording_browser.h"

namespace {

std::vector<std::uint8_t> load(const char* env) {
  const char* path = std::getenv(env);
  if (!path) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void G726Decode16(benchmark::State& state) {
  const auto in = load("ZPT_BENCH_G726");
  if (in.empty()) return state.SkipWithError("ZPT_BENCH_G726 not set");
  std::vector<std::int16_t> out(in.size() * 4);
  for (auto _ : state) {
    viewer::G726Decoder d;
    d.decode(in.data(), in.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(G726Decode16)->Unit(benchmark::kMillisecond);

void G711AlawDecode(benchmark::State& state) {
  const auto in = load("ZPT_BENCH_ALAW");
  if (in.empty()) return state.SkipWithError("ZPT_BENCH_ALAW not set");
  std::vector<std::int16_t> out(in.size());
  for (auto _ : state) {
    viewer::decodeAlaw(in.data(), in.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(G711AlawDecode)->Unit(benchmark::kMillisecond);

void IndexRebuild(benchmark::State& state) {
  const char* avi = std::getenv("ZPT_BENCH_AVI");
  if (!avi) return state.SkipWithError("ZPT_BENCH_AVI not set");
  const std::string path(avi);
  const std::string folder = path.substr(0, path.rfind('/'));
  const std::string name = path.substr(path.rfind('/') + 1);
  std::uint32_t frames = 0;
  for (auto _ : state) {
    std::remove((path.substr(0, path.rfind('.')) + ".idx").c_str());
    viewer::CParser p(folder, name);
    p.PrepareIndex();
    frames = p.ParseMotionDetection().frames;
  }
  state.counters["frames"] = frames;
}
BENCHMARK(IndexRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// At 15 fps (9000 frames: ten minutes): MJPEG-sized frames of 6..40 KB with motion now and
// then, and G.726 audio chunks between them.
int makeRecording(const std::string& path, std::uint32_t frames) {
  recording::StreamDescription v;
  v.tag = recording::code::kVideo;
  v.fourcc = recording::code::kMjpg;
  v.fps = 15;
  v.width = 704;
  v.height = 480;
  recording::StreamDescription a;
  a.tag = recording::code::kAudio;
  a.fourcc = recording::code::kG726;
  a.channels = 1;
  a.bits = 2;
  a.sampleRate = 8000;
  int status = 0;
  win::ErrorCode error = 0;
  auto w = recording::AviWriter::create(path, &v, &a, status, error);
  if (!w) return 1;
  std::mt19937 gen(1);
  std::vector<std::uint8_t> data(40000);
  for (auto& b : data) b = static_cast<std::uint8_t>(gen() % 255);
  data[0] = 0xFF;
  data[1] = 0xD8;
  std::vector<std::uint8_t> sound(267, 0x55);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const std::size_t n = 6000 + gen() % 34000;
    std::uint8_t extra[recording::kFrameExtraRecordSize];
    recording::writeFrameExtraRecord({i, i / 15, 0, static_cast<std::uint8_t>((i / 150) % 3 == 1 ? 0xE0 : 0)}, extra);
    if (w->writeVideo(data.data(), n, i % 15 ? 'P' : 'I', extra, sizeof extra) != 0) return 1;
    recording::writeFrameExtraRecord({i, i / 15, 0, 0}, extra);
    if (w->writeAudio(sound.data(), sound.size(), extra, sizeof extra) != 0) return 1;
  }
  return w->close() == 0 ? 0 : 1;
}

// A day of 1,000 takes (made by --make-day below ZPT_BENCH_DAY): listed into the tree with their
// indexes checked, as the browser does when the day is picked.
void DayListing1000(benchmark::State& state) {
  const char* storage = std::getenv("ZPT_BENCH_DAY");
  if (!storage) return state.SkipWithError("ZPT_BENCH_DAY not set");
  viewer::CCalendarDate date;
  date.Set(2024, 3, 5);
  int shown = 0;
  viewer::RecordingBrowser browser;  // as the program's, which lists day after day
  for (auto _ : state) {
    browser.Fill(storage, date);
    shown = browser.lastCounts().shown;
  }
  state.counters["shown"] = shown;
  if (shown != 1000) state.SkipWithError("not every take was listed");
}
BENCHMARK(DayListing1000)->Unit(benchmark::kMillisecond);

// STORAGE/2024/03/05 with 1,000 takes of 200 KB (holes) from five devices, four channels, spread
// over the day, each with the index of a real recording beside it.
int makeDay(const std::string& storage) {
  const std::string day = storage + "/2024/03/05";
  if (std::system(("mkdir -p '" + day + "'").c_str()) != 0) return 1;
  const std::string sample = storage + "/sample.avi";
  if (makeRecording(sample, 150) != 0) return 1;
  viewer::CParser parser(storage, "sample.avi");
  if (parser.PrepareIndex() != 0) return 1;
  parser.ParseMotionDetection();
  std::ifstream in(storage + "/sample.idx", std::ios::binary);
  const std::vector<char> index{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (index.empty()) return 1;
  for (int i = 0; i < 1000; ++i) {
    const int start = i * 86 / 2, end = start + 40;  // seconds of the day, 1,000 over 12 hours
    char name[160];
    std::snprintf(name, sizeof name, "192.168.1.%d-1852-%d-20240305_%02d%02d%02d-20240305_%02d%02d%02d", 10 + i % 5,
                  1 + i / 5 % 4, start / 3600, start / 60 % 60, start % 60, end / 3600, end / 60 % 60, end % 60);
    std::FILE* f = std::fopen((day + "/" + name + ".avi").c_str(), "wb");
    if (!f || std::fseek(f, 200000 - 1, SEEK_SET) != 0 || std::fputc(0, f) == EOF) return 1;
    std::fclose(f);
    std::ofstream out(day + "/" + name + ".idx", std::ios::binary);
    out.write(index.data(), std::streamsize(index.size()));
  }
  return 0;
}

// Streams the file through `step` (in bytes, out bytes) in blocks, as ffmpeg does.
template <typename Step>
int streamFile(const char* inPath, const char* outPath, std::size_t block, Step step) {
  std::FILE* in = std::fopen(inPath, "rb");
  std::FILE* out = std::fopen(outPath, "wb");
  if (!in || !out) {
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    return 1;
  }
  std::vector<std::uint8_t> buf(block), res(block * 8);  // G.726 at 16 kbit/s: 8 bytes out per byte in
  std::size_t n;
  bool ok = true;
  while (ok && (n = std::fread(buf.data(), 1, block, in)) > 0) {
    const std::size_t m = step(buf.data(), n, res.data());
    ok = std::fwrite(res.data(), 1, m, out) == m;
  }
  std::fclose(in);
  return std::fclose(out) == 0 && ok ? 0 : 1;
}

int runCase(const char* name, const char* inPath, const char* outPath) {
  constexpr std::size_t kBlock = 1 << 16;
  const std::string c = name;
  std::vector<std::int16_t> pcm(kBlock * 4);
  auto toBytes = [&](int samples, std::uint8_t* out) {
    for (int i = 0; i < samples; ++i) bytes::store16(out + 2 * i, static_cast<std::uint16_t>(pcm[std::size_t(i)]));
    return std::size_t(samples) * 2;
  };
  if (c == "G726Decode16") {
    viewer::G726Decoder d;
    return streamFile(inPath, outPath, kBlock, [&](const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
      return toBytes(d.decode(in, n, pcm.data()) / 2, out);
    });
  }
  if (c == "G711AlawDecode") {
    return streamFile(inPath, outPath, kBlock, [&](const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
      return toBytes(viewer::decodeAlaw(in, n, pcm.data()) / 2, out);
    });
  }
  if (c == "IndexRebuild") {  // a fresh index of the recording, as the viewer makes it
    const std::string path(inPath);
    std::remove((path.substr(0, path.rfind('.')) + ".idx").c_str());
    viewer::CParser p(path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1));
    if (p.PrepareIndex() != 0) return 1;
    return p.ParseMotionDetection().frames > 0 ? 0 : 1;
  }
  std::fprintf(stderr, "unknown case %s\n", name);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--make-recording") == 0)
    return makeRecording(argv[2], argc == 4 ? std::uint32_t(std::atoi(argv[3])) : 9000);
  if (argc == 5 && std::strcmp(argv[1], "--run") == 0) return runCase(argv[2], argv[3], argv[4]);
  if (argc == 3 && std::strcmp(argv[1], "--make-day") == 0) return makeDay(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
