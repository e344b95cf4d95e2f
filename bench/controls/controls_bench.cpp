// The manager controls' speed: header-click sorts of the schedule list with their repaint, the
// pie chart's repaint against plain QPainter drawing of the same shapes, filling the drive
// picker with 24 tmpfs drives and their space against df -P on them, and the recording options
// dialog coming up while one drive hangs (a FUSE mount whose daemon is stopped).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QTreeWidget>

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "manager/core/cam_info.h"
#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/pie_chart_ctrl.h"
#include "manager/ui/recording_options_dlg.h"
#include "manager/ui/sort_list_ctrl.h"
#include "ui/painter.h"
#include "ui/system_look.h"

extern char** environ;

namespace {

std::string Folder() {
  static const std::string dir = [] {
    const char* d = std::getenv("ZPT_BENCH_DIR");
    std::string f = d ? d : "/tmp";
    std::filesystem::create_directories(f);
    return f;
  }();
  return dir;
}

// Server names as a schedule list holds them, mixed case; also written for sort -f.
std::vector<std::string> Names(int n) {
  std::mt19937 rng(7);
  static const char* words[] = {"yard", "Gate", "barn", "Office", "lobby", "Dock", "garage", "Hall"};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(std::string(words[rng() % 8]) + "-" + std::to_string(rng() % 100000));
  return out;
}

void SortList(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ui::Window top;
  mgr::CSortListCtrl list(&top, 6094);
  list.SetColumnSet(mgr::CSortListCtrl::kScheduleColumns);
  list.Subclass(nullptr, 528);
  const std::vector<std::string> names = Names(rows);
  std::ofstream(Folder() + "/names_" + std::to_string(rows) + ".txt") << [&] {
    std::string all;
    for (const auto& n : names) all += n + "\n";
    return all;
  }();
  for (int r = 0; r < rows; ++r) {
    list.InsertItem(r, names[r], 4);
    list.SetItemText(r, 1, "CH #1");
  }
  top.MoveWindow(0, 0, 460, 500);
  list.MoveWindow(0, 0, 440, 480);
  top.show();
  auto* viewport = static_cast<QTreeWidget*>(list.inner())->viewport();
  for (auto _ : state) {
    list.SortByColumn(0);
    viewport->repaint();
  }
}
BENCHMARK(SortList)->Arg(1400)->Arg(10000)->Unit(benchmark::kMillisecond);

void Pie(benchmark::State& state) {
  ui::Window top;
  mgr::CPieChartCtrl pie(&top, 1001);
  pie.MoveWindow(0, 0, 180, 156);
  pie.AddSlice(0xFF0000, 0xFFFFFF, 137, "Free");
  pie.AddSlice(0xFF00FF, 0x000000, 223, "Used");
  pie.SetTitle("120.50 GB Available");
  ui::MemorySurface s(180, 156);
  for (auto _ : state) {
    ui::Painter p(s);
    pie.PaintChart(p);
  }
}
BENCHMARK(Pie)->Unit(benchmark::kMicrosecond);

// The same shapes straight through QPainter: background, circle, two pies and their radii,
// two legend rows with framed boxes and labels, two percentages, the outline and the title.
void RawPie(benchmark::State& state) {
  QImage img(180, 156, QImage::Format_ARGB32);
  const QFont title("Arial"), legend("Arial");
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, 0, 180, 156, QColor(240, 240, 240));
    const QRect sq(29, 34, 122, 122);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(sq);
    p.drawPie(sq, 90 * 16, -137 * 16);
    p.setBrush(QColor(255, 0, 255));
    p.drawPie(sq, (90 - 137) * 16, -223 * 16);
    p.setPen(Qt::black);
    p.drawLine(90, 34, 90, 95);
    p.drawLine(90, 95, 131, 136);
    p.setFont(legend);
    for (int row = 0; row < 2; ++row) {
      p.fillRect(165, row * 15, 15, 15, row ? QColor(255, 0, 255) : QColor(0, 0, 255));
      p.drawRect(165, row * 15, 14, 14);
      p.drawText(QRect(0, row * 15, 162, 15), Qt::AlignRight | Qt::AlignVCenter, row ? "Used" : "Free");
    }
    p.drawText(QRect(100, 60, 40, 15), Qt::AlignCenter, "38%");
    p.drawText(QRect(40, 110, 40, 15), Qt::AlignCenter, "62%");
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sq);
    p.setFont(title);
    p.drawText(1, 14, "120.50 GB Available");
  }
}
BENCHMARK(RawPie)->Unit(benchmark::kMicrosecond);

// 24 tmpfs drives in this process's own mount namespace, named in Drives.ini.
struct Drives {
  bool ok = false;
  std::string prog, dirs;
  Drives() {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return;
    prog = Folder() + "/prog";
    std::filesystem::create_directories(prog);
    std::string ini = "[Drives]\n";
    for (int i = 0; i < 24; ++i) {
      const std::string d = Folder() + "/drive" + std::to_string(i);
      std::filesystem::create_directories(d);
      if (mount("zptbench", d.c_str(), "tmpfs", 0, ("size=" + std::to_string(8 + i) + "m").c_str()) != 0) return;
      ini += std::string(1, static_cast<char>('C' + i)) + "=" + d + "\n";
      dirs += " '" + d + "'";
    }
    std::ofstream(prog + "/Drives.ini") << ini;
    setenv("ZPT_PROGRAM_DIR", prog.c_str(), 1);
    ok = true;
  }
};

Drives& TwentyFourDrives() {
  static Drives d;
  return d;
}

void FillPicker(benchmark::State& state) {
  if (!TwentyFourDrives().ok) return state.SkipWithError("needs root for 24 tmpfs mounts");
  ui::Window top;
  for (auto _ : state) {
    mgr::CDriveComboBoxEx picker(&top, 1035);
    picker.FillDrives();
    std::uint64_t freeBytes = 0, total = 0, sum = 0;
    for (const std::string& root : picker.Roots()) {
      picker.SelectDrive(root);
      picker.GetSpace(freeBytes, total);
      sum += total;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(FillPicker)->Unit(benchmark::kMillisecond);

// The reference in the same namespace: df -P on the same 24 mounts.
void DfOnTheDrives(benchmark::State& state) {
  if (!TwentyFourDrives().ok) return state.SkipWithError("needs root for 24 tmpfs mounts");
  const std::string cmd = "df -P" + TwentyFourDrives().dirs + " > /dev/null";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("df failed");
}
BENCHMARK(DfOnTheDrives)->Unit(benchmark::kMillisecond);

bool Mounted(const std::string& dir) {
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.find(" " + dir + " ") != std::string::npos) return true;
  return false;
}

// The dialog on a channel whose drive is a FUSE mount with its daemon stopped (a program folder
// of its own, so the drive map is made for it).
void DialogWithHungDrive(benchmark::State& state) {
  if (!TwentyFourDrives().ok || access("/usr/bin/bindfs", X_OK) != 0)
    return state.SkipWithError("needs root and bindfs");
  const std::string prog = Folder() + "/hung_prog", src = Folder() + "/fuse_src", dst = Folder() + "/fuse";
  for (const std::string& d : {prog, src, dst}) std::filesystem::create_directories(d);
  pid_t daemon = -1;
  char* argv[] = {const_cast<char*>("bindfs"), const_cast<char*>("-f"), const_cast<char*>(src.c_str()),
                  const_cast<char*>(dst.c_str()), nullptr};
  if (posix_spawn(&daemon, "/usr/bin/bindfs", nullptr, nullptr, argv, environ) != 0)
    return state.SkipWithError("bindfs");
  for (int i = 0; i < 500 && !Mounted(dst); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ofstream(prog + "/Drives.ini") << "[Drives]\nC=" << Folder() << "/drive0\nZ=" << dst << "\n";
  setenv("ZPT_PROGRAM_DIR", prog.c_str(), 1);
  kill(daemon, SIGSTOP);
  mgr::CCamInfo cam;
  for (auto _ : state) {
    mgr::CRecordingOptionsDlg d;
    d.SetCamera(&cam);
    d.SetInitialDrive("Z:\\");
    d.CreateModeless();
    QApplication::processEvents();
    d.Destroy();
  }
  kill(daemon, SIGCONT);
  umount2(dst.c_str(), MNT_DETACH);
  kill(daemon, SIGTERM);
  waitpid(daemon, nullptr, 0);
  setenv("ZPT_PROGRAM_DIR", TwentyFourDrives().prog.c_str(), 1);
}
BENCHMARK(DialogWithHungDrive)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
