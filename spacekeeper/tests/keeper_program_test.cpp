// ZPTSpaceMgr as a process: its start without a manager, its events, and a real tmpfs drive
// filled with recordings and other files, watched with strace. Run as root, each test gets a
// private /dev/shm so the manager's event names are its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "keeper_tree.h"
#include "manager/core/manager_events.h"
#include "manager/core/recording_name.h"
#include "spacekeeper/space_keeper.h"
#include "win/file_rules.h"
#include "win/named_event.h"
#include "win/process.h"

namespace keeper {
namespace {

using namespace test;
using Clock = std::chrono::steady_clock;

class KeeperProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = geteuid() == 0;
    isolated_ = root_ && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount("tmpfs", "/dev/shm", "tmpfs", 0, "mode=1777,size=16m") == 0;
    folder_ = TempDir("keeper-program");
    setenv("ZPT_PROGRAM_DIR", folder_.c_str(), 1);
    WriteText("Drives.ini", "[Folders]\r\n");  // no drives unless a test maps one
  }
  void TearDown() override {
    if (!mnt_.empty()) umount2(mnt_.c_str(), MNT_DETACH);
    fs::remove_all(folder_);
  }
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
  }
  void CreateEvents(int instance, win::NamedEvent& changed, win::NamedEvent& terminating) {
    auto names = mgr::EventNamesForInstance(instance);
    ASSERT_EQ(changed.create(names.settingChanged, win::NamedEvent::Reset::Auto, false), 0u);
    ASSERT_EQ(terminating.create(names.terminating, win::NamedEvent::Reset::Auto, false), 0u);
  }
  static std::string ReadAll(int fd) {
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
    return out;
  }
  // Runs the keeper with its output captured to its end (bounded): what it printed.
  static void RunToEnd(win::Process& keeper, std::string& out) {
    win::StartOptions capture;
    capture.captureOutput = true;
    ASSERT_EQ(keeper.start(ZPT_SPACEKEEPER_EXE, {}, capture), 0u);
    out = ReadAll(keeper.outputFd());
    ASSERT_EQ(keeper.wait(5000), win::WAIT_OBJECT_0);
  }
  double ExitMillis(win::Process& keeper, win::NamedEvent& event) {
    auto t0 = Clock::now();
    EXPECT_EQ(event.set(), 0u);
    EXPECT_EQ(keeper.wait(2000), win::WAIT_OBJECT_0) << "keeper did not end within 2 s";
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  bool root_ = false, isolated_ = false;
  std::string folder_, mnt_;
};

// A failure that escapes the run ends the program with 1 and its reason, never a silent 0.
TEST(KeeperFailure, AnEscapingFailureIsReportedAndEndsWithOne) {
  struct Row {
    std::function<int()> body;
    int code;
    std::string said;
  };
  const Row rows[] = {
      {[] { return 0; }, 0, ""},
      {[] { return 3; }, 3, ""},
      {[]() -> int { throw std::bad_alloc(); }, 1, "ZPTSpaceMgr: stopped: std::bad_alloc\n"},
      {[]() -> int { throw std::runtime_error("Drives.ini unreadable"); }, 1,
       "ZPTSpaceMgr: stopped: Drives.ini unreadable\n"},
      {[]() -> int { throw 7; }, 1, "ZPTSpaceMgr: stopped by an unknown failure\n"},
  };
  for (const Row& row : rows) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunReportingFailure(row.body), row.code) << row.said;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.said);
  }
}

TEST_F(KeeperProgram, WithoutTheManagerItSaysSoAndEnds) {
  if (!isolated_) GTEST_SKIP() << "needs root for a private /dev/shm (the event names are shared)";
  win::Process keeper;
  std::string out;
  ASSERT_NO_FATAL_FAILURE(RunToEnd(keeper, out));
  EXPECT_EQ(keeper.exitCode(), 0u);
  EXPECT_NE(out.find("ZPTSpaceManager: The ZPTSpaceMgr must be run by the QMXManager 4.0"), std::string::npos) << out;
}

TEST_F(KeeperProgram, WithoutTheTerminateEventItEndsSilently) {
  if (!isolated_) GTEST_SKIP() << "needs root for a private /dev/shm";
  win::NamedEvent changed;
  ASSERT_EQ(changed.create(mgr::EventNamesForInstance(1).settingChanged, win::NamedEvent::Reset::Auto, false), 0u);
  win::Process keeper;
  std::string out;
  ASSERT_NO_FATAL_FAILURE(RunToEnd(keeper, out));
  EXPECT_EQ(out, "");
}

TEST_F(KeeperProgram, EitherEventEndsItPromptly) {
  if (!isolated_) GTEST_SKIP() << "needs root for a private /dev/shm";
  for (bool terminate : {true, false}) {
    win::NamedEvent changed, terminating;
    CreateEvents(1, changed, terminating);
    win::Process keeper;
    ASSERT_EQ(keeper.start(ZPT_SPACEKEEPER_EXE), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // inside its long wait
    ASSERT_TRUE(keeper.running());
    double ms = ExitMillis(keeper, terminate ? terminating : changed);
    std::printf("keeper ended %.2f ms after %s was set\n", ms,
                terminate ? "_EVENT_ManagerTerminating_" : "_EVENT_ManagerSettingChanged_");
  }
}

TEST_F(KeeperProgram, EachManagerInstanceStopsOnlyItsOwnKeeper) {
  if (!isolated_) GTEST_SKIP() << "needs root for a private /dev/shm";
  win::NamedEvent changed1, terminating1, changed2, terminating2;
  CreateEvents(1, changed1, terminating1);
  CreateEvents(2, changed2, terminating2);
  win::Process second;
  ASSERT_EQ(second.start(ZPT_SPACEKEEPER_EXE, {"--instance=2"}), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(terminating1.set(), 0u);
  EXPECT_EQ(second.wait(500), win::WAIT_TIMEOUT);
  EXPECT_EQ(terminating1.wait(0), win::WAIT_OBJECT_0);  // still there for its own keeper
  double ms = ExitMillis(second, terminating2);
  std::printf("second instance's keeper ended %.2f ms after its own event\n", ms);
}

// The start time of a final name, or -1.
std::int64_t StartKey(const std::string& name) {
  mgr::ParsedRecordingName p;
  return mgr::ParseFinalRecordingName(name, p) ? p.start.Key() : -1;
}

// save/YYYY, save/YYYY/MM or save/YYYY/MM/DD.
bool IsDateFolder(const std::string& save, const std::string& path) {
  if (path.rfind(save + "/", 0) != 0) return false;
  std::string rest = path.substr(save.size());
  static const char* shapes[] = {"/dddd", "/dddd/dd", "/dddd/dd/dd"};
  for (const char* shape : shapes) {
    std::string s = shape;
    if (s.size() != rest.size()) continue;
    bool ok = true;
    for (std::size_t i = 0; i < s.size(); ++i)
      ok = ok && (s[i] == 'd' ? std::isdigit(static_cast<unsigned char>(rest[i])) != 0 : s[i] == rest[i]);
    if (ok) return true;
  }
  return false;
}

std::int64_t AvailableMb(const std::string& path) {
  struct statvfs st {};
  if (statvfs(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>((st.f_bavail * st.f_frsize) >> 20);
}

TEST_F(KeeperProgram, TmpfsDriveLosesItsOldestRecordingsOnly) {
  if (!isolated_) GTEST_SKIP() << "needs root to mount a tmpfs drive";
  if (std::system("command -v strace >/dev/null && command -v ffmpeg >/dev/null") != 0)
    GTEST_SKIP() << "needs strace and ffmpeg";
  // The floor is 5120 MB ("storage limit" 0): a 5150 MB tmpfs holding 60 MB is 30 MB short.
  mnt_ = folder_ + "/mnt";
  fs::create_directories(mnt_);
  ASSERT_EQ(mount("tmpfs", mnt_.c_str(), "tmpfs", 0, "size=5150m"), 0);
  WriteText("Drives.ini", "[Drives]\r\nX=" + mnt_ + "\r\n");
  WriteText("QMXManager.ini", "[SAVE_FOLDER]\r\nSAVE_FOLDER=save\r\n");
  WriteText("NodeInfo.mni", "[public]\r\nversion=2\r\nstorage limit=0000000000\r\n");

  std::string sample = folder_ + "/sample.avi";
  std::string cmd =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25 -t 4 "
      "-c:v mjpeg -q:v 2 -f avi " +
      sample;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::uintmax_t size = fs::file_size(sample);
  ASSERT_GT(size, 131072u);
  const int perDay = static_cast<int>((60u << 20) / size / 3) + 1;
  std::string save = mnt_ + "/save";
  std::vector<std::string> recordings;
  const int days[][3] = {{2025, 12, 31}, {2026, 1, 1}, {2026, 1, 2}};
  for (auto& d : days) {
    std::string day = DayPath(save, d[0], d[1], d[2]);
    fs::create_directories(day);
    for (int i = perDay - 1; i >= 0; --i) {  // newest first on disk
      std::string name = FinalName("fe80;;1", d[0], d[1], d[2], 600 * i);
      fs::copy_file(sample, day + "/" + name);
      WriteFile(day + "/" + name.substr(0, name.size() - 3) + "idx", 4096);
      recordings.push_back(name);
    }
  }
  std::string oldest = DayPath(save, 2025, 12, 31);
  std::string outside = folder_ + "/outside/" + FinalName("10.0.0.9", 2000, 1, 1, 0);
  WriteFile(outside, 1000);
  fs::create_symlink(outside, oldest + "/" + FinalName("10.0.0.9", 2000, 1, 1, 0));
  const std::vector<std::string> others = {
      oldest + "/notes.txt", oldest + "/" + FinalName("caps", 2025, 12, 31, 5, "AVI"),
      save + "/2025_BMP/12/31/fe80;;1-1852-1-20251231_000000.bmp",
      mnt_ + "/other/" + FinalName("elsewhere", 2000, 1, 1, 0), save + "/readme.txt"};
  for (const auto& f : others) WriteFile(f, 100000);
  std::string live = oldest + "/fe80;;1-1852-2-20251231_000000.tmp";
  int liveFd = -1;
  ASSERT_EQ(win::openExclusiveWriter(live, win::CreateMode::CreateAlways, liveFd), 0u);
  ASSERT_EQ(write(liveFd, "data", 4), 4);
  ASSERT_LT(AvailableMb(mnt_), 5120);

  win::NamedEvent changed, terminating;
  CreateEvents(1, changed, terminating);
  std::string trace = folder_ + "/trace.txt";
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // LeakSanitizer cannot run under ptrace
  win::Process keeper;
  ASSERT_EQ(keeper.start("/usr/bin/strace",
                         {"-f", "-qq", "-e", "trace=unlinkat,unlink,rmdir", "-o", trace, ZPT_SPACEKEEPER_EXE}),
            0u);
  auto deadline = Clock::now() + std::chrono::seconds(40);
  while (AvailableMb(mnt_) < 5120 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  double ms = ExitMillis(keeper, terminating);
  std::printf("keeper (under strace) ended %.2f ms after the terminate event\n", ms);
  close(liveFd);

  // df agrees that the floor is met.
  std::string df = "df -m --output=avail " + mnt_ + " | tail -1 > " + folder_ + "/df.txt";
  ASSERT_EQ(std::system(df.c_str()), 0);
  std::ifstream dfOut(folder_ + "/df.txt");
  long long dfAvail = 0;
  dfOut >> dfAvail;
  std::printf("df shows %lld MB available (floor 5120 MB)\n", dfAvail);
  EXPECT_GE(dfAvail, 5120);

  // Oldest first: every deleted recording started before every one left.
  std::int64_t newestDeleted = -1, oldestLeft = INT64_MAX;
  int deleted = 0;
  for (const auto& name : recordings) {
    std::string day = name.substr(8 + 7, 8);  // "fe80;;1-1852-1-" then YYYYMMDD
    std::string path =
        DayPath(save, std::stoi(day.substr(0, 4)), std::stoi(day.substr(4, 2)), std::stoi(day.substr(6, 2))) + "/" +
        name;
    bool gone = !fs::exists(path);
    std::string idx = path.substr(0, path.size() - 3) + "idx";
    EXPECT_EQ(gone, !fs::exists(idx)) << "index and recording go together: " << name;
    if (gone) {
      ++deleted;
      newestDeleted = std::max(newestDeleted, StartKey(name));
    } else {
      oldestLeft = std::min(oldestLeft, StartKey(name));
    }
  }
  std::printf("deleted %d of %zu recordings\n", deleted, recordings.size());
  EXPECT_GT(deleted, 0);
  EXPECT_LT(deleted, static_cast<int>(recordings.size()));
  EXPECT_LT(newestDeleted, oldestLeft);

  for (const auto& f : others) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::is_symlink(oldest + "/" + FinalName("10.0.0.9", 2000, 1, 1, 0)));

  // strace: every removal named a final recording, its index, or an emptied date folder.
  std::ifstream in(trace);
  int calls = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("unlink") == std::string::npos && line.find("rmdir(") == std::string::npos) continue;
    std::size_t open = line.find('"'), close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    ++calls;
    std::string target = line.substr(open + 1, close - open - 1);
    std::string base = target.substr(target.rfind('/') + 1);
    EXPECT_TRUE(StartKey(base) >= 0 || IsDateFolder(save, target)) << line;
  }
  EXPECT_GE(calls, deleted);
}

TEST_F(KeeperProgram, TerminateWhileCleaningIsSeenAtOnce) {
  if (!isolated_) GTEST_SKIP() << "needs root to mount a tmpfs drive";
  // 40 MB that is no recording keeps the drive short however much the keeper deletes.
  mnt_ = folder_ + "/mnt";
  fs::create_directories(mnt_);
  ASSERT_EQ(mount("tmpfs", mnt_.c_str(), "tmpfs", 0, "size=5150m"), 0);
  WriteText("Drives.ini", "[Drives]\r\nX=" + mnt_ + "\r\n");
  WriteText("NodeInfo.mni", "[public]\r\nversion=2\r\nstorage limit=0000000000\r\n");
  WriteFile(mnt_ + "/ballast.bin", 40u << 20);
  std::string save = mnt_ + "/save";
  std::string first;
  int made = 0;
  for (int day = 1; day <= 4; ++day) {
    std::string dir = DayPath(save, 2026, 2, day);
    fs::create_directories(dir);
    for (int i = 0; i < 5000; ++i, ++made) {
      std::string name = dir + "/" + FinalName("10.1.1.1", 2026, 2, day, i * 17);
      std::ofstream{name};
      if (first.empty()) first = name;
    }
  }
  win::NamedEvent changed, terminating;
  CreateEvents(1, changed, terminating);
  win::Process keeper;
  ASSERT_EQ(keeper.start(ZPT_SPACEKEEPER_EXE), 0u);
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (fs::exists(first) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(500));
  ASSERT_FALSE(fs::exists(first)) << "the keeper never started cleaning";
  double ms = ExitMillis(keeper, terminating);
  int left = 0;
  for (auto it = fs::recursive_directory_iterator(save); it != fs::end(it); ++it) left += it->is_regular_file();
  std::printf(
      "keeper ended %.2f ms after the terminate event while cleaning; %d of %d "
      "recordings left\n",
      ms, left, made);
  EXPECT_GT(left, 0);
  EXPECT_TRUE(fs::exists(mnt_ + "/ballast.bin"));
}

}  // namespace
}  // namespace keeper
