// The recording options dialog on real drives: letters of Drives.ini on tmpfs mounts of known
// size, the pie's spans against Python's statvfs, and a FUSE drive whose daemon is stopped.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "manager/core/cam_info.h"
#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/pie_chart_ctrl.h"
#include "manager/ui/recording_options_dlg.h"
#include "manager/ui/recording_options_ids.h"
#include "win/disk_space_query.h"

extern char** environ;

namespace mgr {
namespace {

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

class RealDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "no private mount namespace here";
    char t[] = "/tmp/mgr_drives_XXXXXX";
    tmp_ = mkdtemp(t);
    for (const char* d : {"prog", "d", "e"}) std::filesystem::create_directories(tmp_ + "/" + d);
    ASSERT_EQ(mount("zpttest", (tmp_ + "/d").c_str(), "tmpfs", 0, "size=8m"), 0);
    ASSERT_EQ(mount("zpttest", (tmp_ + "/e").c_str(), "tmpfs", 0, "size=64m"), 0);
    std::ofstream(tmp_ + "/d/take.avi") << std::string(3 << 20, 'v');
    ini_ = "[Drives]\nD=" + tmp_ + "/d\nE=" + tmp_ + "/e\n";
    std::ofstream(tmp_ + "/prog/Drives.ini") << ini_;
    setenv("ZPT_PROGRAM_DIR", (tmp_ + "/prog").c_str(), 1);
  }
  void TearDown() override {
    if (daemon_ > 0) {
      kill(daemon_, SIGCONT);
      umount2((tmp_ + "/fuse").c_str(), MNT_DETACH);
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
    if (tmp_.empty()) return;
    umount2((tmp_ + "/d").c_str(), MNT_DETACH);
    umount2((tmp_ + "/e").c_str(), MNT_DETACH);
    unsetenv("ZPT_PROGRAM_DIR");
    std::filesystem::remove_all(tmp_);
  }
  std::unique_ptr<CRecordingOptionsDlg> Open(const std::string& drive) {
    auto d = std::make_unique<CRecordingOptionsDlg>();
    d->SetCamera(&cam_);
    d->SetInitialDrive(drive);
    EXPECT_TRUE(d->CreateModeless());
    return d;
  }
  // The spans Python computes from statvfs: free / total x 360 in whole degrees, megabytes.
  std::string PythonSpans(const std::string& dir) {
    return Shell(
        "python3 -c \"import os; s=os.statvfs('" + dir +
        "'); f=(s.f_bavail*s.f_frsize)>>20; t=(s.f_blocks*s.f_frsize)>>20; print(int(f/t*360), 360-int(f/t*360))\"");
  }
  std::string tmp_, ini_;
  CCamInfo cam_;
  pid_t daemon_ = -1;
};

TEST_F(RealDrives, ThePieShowsWhatStatvfsTellsPython) {
  for (const char* drive : {"D:\\", "E:\\"}) {
    SCOPED_TRACE(drive);
    auto d = Open(drive);
    auto* pie = d->ItemAs<CPieChartCtrl>(recopt::kPieChart);
    ASSERT_EQ(pie->Slices().size(), 2u);
    const std::string spans = std::to_string(pie->Slices()[0]->span) + " " + std::to_string(pie->Slices()[1]->span);
    EXPECT_EQ(spans, PythonSpans(tmp_ + (drive[0] == 'D' ? "/d" : "/e")));
    EXPECT_EQ(d->ItemAs<CDriveComboBoxEx>(recopt::kDrivePicker)->GetCount(), 2);
  }
}

TEST_F(RealDrives, AHungDriveOpensWithoutSlicesAndTheOthersStillAnswer) {
  if (access("/usr/bin/bindfs", X_OK) != 0) GTEST_SKIP() << "bindfs missing (scripts/packages/controls.txt)";
  std::filesystem::create_directories(tmp_ + "/src");
  std::filesystem::create_directories(tmp_ + "/fuse");
  const std::string src = tmp_ + "/src", dst = tmp_ + "/fuse";
  char* argv[] = {const_cast<char*>("bindfs"), const_cast<char*>("-f"), const_cast<char*>(src.c_str()),
                  const_cast<char*>(dst.c_str()), nullptr};
  ASSERT_EQ(posix_spawn(&daemon_, "/usr/bin/bindfs", nullptr, nullptr, argv, environ), 0);
  for (int i = 0; i < 500 && Shell("grep -c ' " + dst + " ' /proc/self/mountinfo") == "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ofstream(tmp_ + "/prog/Drives.ini") << ini_ << "H=" << dst << "\n";
  ASSERT_EQ(kill(daemon_, SIGSTOP), 0);
  auto d = Open("H:\\");
  auto* pie = d->ItemAs<CPieChartCtrl>(recopt::kPieChart);
  auto* picker = d->ItemAs<CDriveComboBoxEx>(recopt::kDrivePicker);
  EXPECT_EQ(picker->GetCount(), 3);  // named without asking the drive
  EXPECT_EQ(picker->GetDrive(), "H:\\");
  EXPECT_TRUE(pie->Slices().empty());
  EXPECT_EQ(pie->Title(), "0.000 MB Available");
  EXPECT_EQ(win::DiskQueriesInFlight(), 1);
  picker->SelectDrive("D:\\");
  d->Send(ui::WM_COMMAND, ui::MakeWParam(recopt::kDrivePicker, ui::CBN_SELCHANGE), 0);
  EXPECT_EQ(pie->Slices().size(), 2u);
}

}  // namespace
}  // namespace mgr
