// The exports of libZPTDll.so: the recording options dialog for host programs, the build
// numbers, and udp_printf (from debug/).
#include <QApplication>

#include <algorithm>
#include <cstring>
#include <vector>

#include "build_number.h"
#include "dll_language_table.h"
#include "save_dialog.h"
#include "ui/message_box.h"
#include "ui/system_look.h"
#include "win/export_guard.h"
#include "win/module_path.h"
#include "zptdll.h"

namespace {

constexpr int kMaxCams = 50;

// A host without its own Qt application gets one for the dialogs of this library.
void EnsureApplication() {
  if (qApp) return;
  static int argc = 1;
  static char name[] = "ZPTDll";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  ui::ApplyFixedLook();
}

int Show(unsigned mode, int viewOnly, void* in, void* out, const void* const* cams, int count) {
  EnsureApplication();
  // The host program's folder (the running program's, not this library's).
  const std::string folder = win::programFolderOf(nullptr);
  recopt::DllLanguageTable texts;
  texts.Load(folder);
  if (!in || !out) {
    ui::MessageBox(nullptr, "ERROR : NULL Pointer ERROR", "ERROR", ui::MB_OK | ui::MB_ICONERROR);
    return 0;
  }
  std::vector<recopt::CamOverview> overview;
  for (int i = 0; cams && i < std::min(count, kMaxCams) && cams[i]; ++i)
    overview.push_back(recopt::ReadCamOverview(static_cast<const std::uint8_t*>(cams[i])));
  recopt::CSaveDialog dialog(mode, viewOnly != 0, texts, std::move(overview));
  dialog.SetRecord(static_cast<const std::uint8_t*>(in));
  if (dialog.DoModal() != ui::IDOK) return 2;
  if (viewOnly == 0 && mode <= 4) {
    void* target = mode == 2 || mode == 4 ? in : out;
    std::memcpy(target, dialog.Record().data(), dialog.Record().size());
  }
  return 1;
}

}  // namespace

extern "C" {

// The host's 32-bit pointer table (bytes 389..588 of a schedule record) cannot hold this
// platform's pointers and is not read; fnShowSaveDialogEx takes the cameras as an array.
// A dialog that cannot be shown (memory ran out) counts as cancelled: nothing was written.
int fnShowSaveDialog(unsigned mode, int viewOnly, void* in, void* out) noexcept {
  return win::guardExport("fnShowSaveDialog", 2, 2, [&] { return Show(mode, viewOnly, in, out, nullptr, 0); });
}

// cams: up to 50 camera records of the overview list (null ends the list), count their number.
int fnShowSaveDialogEx(unsigned mode, int viewOnly, void* in, void* out, const void* const* cams, int count) noexcept {
  return win::guardExport("fnShowSaveDialogEx", 2, 2, [&] { return Show(mode, viewOnly, in, out, cams, count); });
}

unsigned long long GetBuildNumber(const char* time, const char* date, int base) noexcept {
  return win::guardExport("GetBuildNumber", 0ull, 0ull, [&] { return recopt::BuildNumber(time, date, base); });
}

unsigned long long GetDllBuildNumber() noexcept {
  return win::guardExport("GetDllBuildNumber", 0ull, 0ull, [] {
    return recopt::BuildNumber(recopt::kDllBuildTime, recopt::kDllBuildDate, recopt::kDllBuildBase);
  });
}

// Keeps the linker from dropping the archive member that holds udp_printf.
extern int (*const zptdll_keep_udp_printf)(const char*, const char*, ...) = &udp_printf;

}  // extern "C"
