// Our side of the manager benchmarks. The files are made in $ZPT_BENCH_DIR (or a temporary
// folder) so that run.sh can time the references on the very same files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "manager/core/settings_files.h"
#include "spacekeeper/recording_scan.h"
#include "win/profile_store.h"

namespace {

namespace fs = std::filesystem;

const std::string& BenchDir() {
  static const std::string dir = [] {
    if (const char* d = std::getenv("ZPT_BENCH_DIR")) return std::string(d);
    char tmpl[] = "/tmp/manager-bench-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return dir;
}

void MakeNodeInfo() {
  static bool made = false;
  if (made) return;
  made = true;
  setenv("ZPT_SECRET_KEY_FILE", (BenchDir() + "/secret.key").c_str(), 1);
  mgr::ManagerSettings s;
  s.folder = BenchDir();
  for (int i = 0; i < mgr::kMaxCameras; ++i) {
    auto cam = std::make_unique<mgr::CCamInfo>();
    cam->SetAlias(("Camera " + std::to_string(i + 1)).c_str());
    cam->SetAddress(("192.168.10." + std::to_string(i + 1)).c_str());
    cam->SetPassword("password");
    cam->m_port = 1852;
    cam->m_channelCount = 4;
    for (int c = 0; c < 4; ++c)
      for (int d = 0; d < 7; ++d) cam->m_timeStart[c][d] = 1700000000 + i * 1000 + c * 10 + d;
    s.cameras[i] = std::move(cam);
  }
  s.lastCamera = mgr::kMaxCameras - 1;
  if (!mgr::SaveSettings(s, true)) std::fprintf(stderr, "could not write NodeInfo.mni\n");
}

std::string MakeDayFolder() {
  std::string day = BenchDir() + "/save/2026/12/19";
  if (fs::exists(day)) return day;
  fs::create_directories(day);
  for (int i = 0; i < 5000; ++i) {
    int s = (i * 7919) % 86400;  // names in no particular order on disk
    char name[96];
    std::snprintf(name, sizeof name, "192.168.10.%d-1852-%d-20261219_%02d%02d%02d-20261219_%02d%02d%02d.avi",
                  i % 50 + 1, i % 4 + 1, s / 3600, s / 60 % 60, s % 60, s / 3600, s / 60 % 60, s % 60);
    std::ofstream(day + "/" + name);
  }
  return day;
}

void BM_LoadFiftyCameraNodeInfo(benchmark::State& state) {
  MakeNodeInfo();
  for (auto _ : state) {
    win::ClearProfileCache();  // a fresh read and parse every time
    mgr::ManagerSettings s;
    mgr::LoadSettings(BenchDir(), 1, s);
    if (s.cameraCount() != 50) state.SkipWithError("cameras missing");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_LoadFiftyCameraNodeInfo)->Unit(benchmark::kMillisecond);

void BM_KeeperListAndOrderDayFolder(benchmark::State& state) {
  std::string day = MakeDayFolder();
  for (auto _ : state) {
    auto list = keeper::ListRecordings(day, {});
    if (list.size() != 5000) state.SkipWithError("recordings missing");
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_KeeperListAndOrderDayFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
