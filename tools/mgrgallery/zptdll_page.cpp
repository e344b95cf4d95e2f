// The zptdll page: libZPTDll.so loaded by its absolute path from the program folder, its dialog
// shown on the records read from --in (and --cams), the steps run once it shows, the records
// written back to the files.
#include <QApplication>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <iterator>

#include "gallery_main.h"
#include "gallery_output.h"
#include "pages.h"
#include "ui/dialog.h"
#include "win/module_path.h"

namespace gallery {
namespace {

// The library's exports as a host calls them (recoptions/zptdll.h; looked up, not linked).
using FnShowSaveDialogEx = int (*)(unsigned, int, void*, void*, const void* const*, int);
using FnGetDllBuildNumber = unsigned long long (*)();

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

ui::Dialog* ShownDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = dynamic_cast<ui::Dialog*>(w); d && d->id() == 6000 && d->isVisible()) return d;
  return nullptr;
}

// Runs the steps, the printing and the answer on the library's dialog once it is up.
void Drive(const Options& o) {
  QTimer::singleShot(50, [o] {
    ui::Dialog* d = ShownDialog();
    if (!d) return Drive(o);
    for (const Action& a : o.steps)
      if (!ApplyAction(a, d, {})) PrintLine("step failed: " + a.verb + ":" + a.target);
    QApplication::processEvents();
    PrintDialog(d);
    if (!o.screenshot.empty()) SaveScreenshot(d, o.screenshot);
    if (o.answer.empty()) return;
    const int button = o.answer == "ok" ? ui::IDOK : ui::IDCANCEL;
    d->Send(ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(button), ui::BN_CLICKED), 0);
    if (ShownDialog() == d) {
      PrintLine("result=open");
      d->Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDCANCEL, ui::BN_CLICKED), 0);
    }
  });
}

}  // namespace

int RunZptdllPage(const Options& o) {
  GalleryMain main({});
  main.MoveWindow(0, 0, 1000, 700);
  main.ShowWindow(true);
  win::Module lib;
  // Beside the running program (its real folder), by absolute path.
  std::string path = win::moduleFileNameOf(nullptr);
  path = path.substr(0, path.rfind('/')) + "/libZPTDll.so";
  if (lib.load(path) != win::ERROR_SUCCESS) {
    PrintLine("error=load " + path);
    return 1;
  }
  auto show = reinterpret_cast<FnShowSaveDialogEx>(lib.symbol("fnShowSaveDialogEx"));
  auto build = reinterpret_cast<FnGetDllBuildNumber>(lib.symbol("GetDllBuildNumber"));
  if (!show || !build) {
    PrintLine("error=exports");
    return 1;
  }
  const unsigned long long number = build();
  PrintLine("build high=" + std::to_string(number >> 32) + " low=" + std::to_string(number & 0xFFFFFFFFu));
  const std::size_t size = o.mode == 1 ? 212 : 593;
  std::vector<std::uint8_t> in = o.inFile.empty() ? std::vector<std::uint8_t>() : ReadFile(o.inFile);
  std::vector<std::uint8_t> out = o.outFile.empty() ? std::vector<std::uint8_t>() : ReadFile(o.outFile);
  in.resize(std::max(in.size(), size));
  out.resize(std::max(out.size(), size));
  const std::vector<std::uint8_t> camBytes = o.camsFile.empty() ? std::vector<std::uint8_t>() : ReadFile(o.camsFile);
  std::vector<const void*> cams;
  for (std::size_t at = 0; at + 2588 <= camBytes.size() && cams.size() < 50; at += 2588)
    cams.push_back(camBytes.data() + at);
  const std::vector<std::uint8_t> inBefore = in, outBefore = out;
  Drive(o);
  const int result = show(o.mode, o.viewOnly ? 1 : 0, o.inFile.empty() ? nullptr : in.data(),
                          o.outFile.empty() ? nullptr : out.data(), cams.data(), static_cast<int>(cams.size()));
  PrintLine("result=" + std::to_string(result));
  const bool inChanged = in != inBefore, outChanged = out != outBefore;
  PrintLine(std::string("wrote=") + (inChanged ? "in" : outChanged ? "out" : "none"));
  if (inChanged && !WriteFile(o.inFile, in)) return 1;
  if (outChanged && !WriteFile(o.outFile, out)) return 1;
  return 0;
}

}  // namespace gallery
