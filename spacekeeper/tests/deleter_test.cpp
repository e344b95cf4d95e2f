// The deleter on a plain folder with a free-space figure of the test's own: order, what may be
// deleted, symlinks, unreadable space, passes that free nothing, the stop check.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <map>

#include "keeper_tree.h"
#include "manager/core/manager_events.h"
#include "spacekeeper/keeper_settings.h"
#include "spacekeeper/recording_deleter.h"
#include "win/file_rules.h"
#include "win/profile_value.h"

namespace keeper {
namespace {

using namespace test;

class Deleter : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = TempDir("keeper-deleter");
    save_ = root_ + "/save";
    fs::create_directories(save_);
  }
  void TearDown() override { fs::remove_all(root_); }

  int CountAvi() const {
    int n = 0;
    for (auto it = fs::recursive_directory_iterator(save_); it != fs::end(it); ++it)
      n += !it->is_symlink() && it->path().extension() == ".avi";
    return n;
  }
  // Short while more than `keep` final recordings are left.
  RecordingDeleter Make(int keep, StopCheck stop = {}) {
    return RecordingDeleter("X:\\", save_, 100, std::move(stop),
                            [this, keep](const std::string&) -> std::optional<std::int64_t> {
                              ++freeCalls_;
                              return CountAvi() > keep ? 50 : 100;
                            });
  }
  std::string root_, save_;
  int freeCalls_ = 0;
};

TEST_F(Deleter, OldestFirstByTheDatesInNamesNotByFolderTimes) {
  // Written newest first, so folder and file times say the opposite of the names.
  const int days[][3] = {{2026, 1, 2}, {2026, 1, 1}, {2025, 12, 31}, {2025, 2, 28}};
  for (auto& d : days)
    for (int s : {7200, 3600, 0})
      WriteFile(DayPath(save_, d[0], d[1], d[2]) + "/" + FinalName("10.0.0.1", d[0], d[1], d[2], s), 10);
  auto deleter = Make(7);
  EXPECT_EQ(deleter.Serve(), RecordingDeleter::Result::Enough);
  EXPECT_FALSE(fs::exists(save_ + "/2025/02"));  // emptied day and month folders go
  EXPECT_FALSE(fs::exists(DayPath(save_, 2025, 12, 31) + "/" + FinalName("10.0.0.1", 2025, 12, 31, 0)));
  EXPECT_FALSE(fs::exists(DayPath(save_, 2025, 12, 31) + "/" + FinalName("10.0.0.1", 2025, 12, 31, 3600)));
  EXPECT_TRUE(fs::exists(DayPath(save_, 2025, 12, 31) + "/" + FinalName("10.0.0.1", 2025, 12, 31, 7200)));
  EXPECT_EQ(CountAvi(), 7);
}

TEST_F(Deleter, YearBoundaryAndEqualStarts) {
  std::string d2011 = DayPath(save_, 2011, 12, 31), d2012 = DayPath(save_, 2012, 1, 1);
  WriteFile(d2012 + "/" + FinalName("a", 2012, 1, 1, 0), 10);
  WriteFile(d2011 + "/a-1852-1-20111231_235959-20120101_000459.avi", 10);
  auto deleter = Make(1);
  deleter.Serve();
  EXPECT_FALSE(fs::exists(d2011));
  EXPECT_TRUE(fs::exists(d2012 + "/" + FinalName("a", 2012, 1, 1, 0)));
}

TEST_F(Deleter, DeletesOnlyFinalRecordingsWithTheirIndexes) {
  std::string day = DayPath(save_, 2026, 3, 4);
  std::string rec = FinalName("fe80;;1", 2026, 3, 4, 100);
  WriteFile(day + "/" + rec, 10);
  WriteFile(day + "/" + FinalName("fe80;;1", 2026, 3, 4, 100, "idx"), 10);
  WriteFile(day + "/" + FinalName("orphan", 2026, 3, 4, 50, "idx"), 10);
  const std::vector<std::string> keep = {
      day + "/notes.txt",
      day + "/fe80;;1-1852-1-20260304_000000.tmp",
      day + "/" + FinalName("caps", 2026, 3, 4, 10, "AVI"),
      day + "/x-1-1-20260304_000000-20260304_000500.avi.part",
      save_ + "/2026_BMP/03/04/a-1852-1-20260304_000000.bmp",
      save_ + "/misc/" + FinalName("misc", 2026, 3, 4, 0),
      save_ + "/" + FinalName("top", 2026, 3, 4, 0),
  };
  for (const auto& f : keep) WriteFile(f, 10);
  auto deleter = Make(0);
  EXPECT_EQ(deleter.Serve(), RecordingDeleter::Result::NothingLeft);
  EXPECT_FALSE(fs::exists(day + "/" + rec));
  EXPECT_FALSE(fs::exists(day + "/" + FinalName("fe80;;1", 2026, 3, 4, 100, "idx")));
  EXPECT_FALSE(fs::exists(day + "/" + FinalName("orphan", 2026, 3, 4, 50, "idx")));
  for (const auto& f : keep) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists(day));  // not empty: stays
}

TEST_F(Deleter, SymlinksAreNeverFollowed) {
  std::string outside = root_ + "/outside";
  WriteFile(outside + "/" + FinalName("o", 2000, 1, 1, 0), 10);
  fs::create_directories(save_ + "/2000/01");
  fs::create_directory_symlink(outside, save_ + "/2000/01/01");  // oldest day, as a link
  std::string day = DayPath(save_, 2026, 1, 1);
  fs::create_directories(day);
  fs::create_symlink(outside + "/" + FinalName("o", 2000, 1, 1, 0), day + "/" + FinalName("l", 2026, 1, 1, 0));
  auto deleter = Make(0);
  deleter.Serve();
  EXPECT_TRUE(fs::exists(outside + "/" + FinalName("o", 2000, 1, 1, 0)));
  EXPECT_TRUE(fs::is_symlink(day + "/" + FinalName("l", 2026, 1, 1, 0)));
  EXPECT_TRUE(fs::is_symlink(save_ + "/2000/01/01"));
}

TEST_F(Deleter, ARecordingFolderThatIsALinkIsNotServed) {
  std::string outside = root_ + "/outside";
  WriteFile(DayPath(outside, 2020, 1, 1) + "/" + FinalName("o", 2020, 1, 1, 0), 10);
  fs::remove(save_);
  fs::create_directory_symlink(outside, save_);
  RecordingDeleter deleter("X:\\", save_, 100, {}, [](const std::string&) { return std::optional<std::int64_t>(1); });
  EXPECT_EQ(deleter.Serve(), RecordingDeleter::Result::NothingLeft);
  EXPECT_TRUE(fs::exists(DayPath(outside, 2020, 1, 1) + "/" + FinalName("o", 2020, 1, 1, 0)));
}

TEST_F(Deleter, UnreadableFreeSpaceDeletesNothing) {
  std::string f = DayPath(save_, 2026, 1, 1) + "/" + FinalName("a", 2026, 1, 1, 0);
  WriteFile(f, 10);
  RecordingDeleter deleter("X:\\", save_, 100, {}, [](const std::string&) { return std::optional<std::int64_t>(); });
  EXPECT_EQ(deleter.Serve(), RecordingDeleter::Result::Unreadable);
  EXPECT_TRUE(fs::exists(f));
}

TEST_F(Deleter, HeldAndReadOnlyRecordingsAreSkippedAndThePassEnds) {
  std::string day = DayPath(save_, 2026, 1, 1);
  std::string held = day + "/" + FinalName("a", 2026, 1, 1, 0);
  std::string ro = day + "/" + FinalName("a", 2026, 1, 1, 300);
  WriteFile(held, 10);
  WriteFile(ro, 10);
  fs::permissions(ro, fs::perms::owner_read);
  int fd = -1;
  ASSERT_EQ(win::openExclusiveWriter(held, win::CreateMode::OpenExisting, fd), 0u);
  auto deleter = Make(0);
  EXPECT_EQ(deleter.Serve(), RecordingDeleter::Result::NothingLeft);
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(ro));
  close(fd);
}

TEST_F(Deleter, StopCheckEndsTheWork) {
  for (int s = 0; s < 20; ++s) WriteFile(DayPath(save_, 2026, 1, 1) + "/" + FinalName("a", 2026, 1, 1, s * 300), 10);
  int checks = 0;
  auto deleter = Make(0, [&checks] { return ++checks > 3; });
  EXPECT_EQ(deleter.Serve(), RecordingDeleter::Result::Stopped);
  EXPECT_GE(CountAvi(), 17);
}

TEST_F(Deleter, ListingSortsAFullDayFolder) {
  std::string day = DayPath(save_, 2026, 5, 5);
  for (int s = 86000; s >= 0; s -= 20) WriteFile(day + "/" + FinalName("b", 2026, 5, 5, s), 0);
  auto list = ListRecordings(day, {});
  ASSERT_EQ(list.size(), 4301u);
  for (std::size_t i = 1; i < list.size(); ++i) ASSERT_LT(list[i - 1].start.Key(), list[i].start.Key());
}

TEST(KeeperSettings, StorageLimitAndSaveFolder) {
  const std::pair<std::string, std::int64_t> cases[] = {
      {"", 10240},
      {"storage limit=00000000"
       "00\r\n",
       5120},
      {"storage limit=0300000003\r\n", 30720},
      {"storage limit=6300000063\r\n", 30720},
      {"storage limit=FCFFFFFFF9\r\n", 5120},
      {"storage limit=FFFFFFFFFC\r\n", 5120},
      {"storage limit=0200000002\r\n", 20480},
      {"storage limit=zz\r\n", 10240},
  };
  for (const auto& [line, floor] : cases) {
    std::string dir = TempDir("keeper-settings");
    std::ofstream(dir + "/NodeInfo.mni") << "[public]\r\n" << line;
    std::ofstream(dir + "/QMXManager.ini") << "[SAVE_FOLDER]\r\nSAVE_FOLDER=QMX\r\n";
    auto s = ReadSpaceKeeperSettings(dir, 1);
    EXPECT_EQ(s.floorMb, floor) << line;
    EXPECT_EQ(s.saveFolder, "QMX");
    EXPECT_TRUE(s.saveFolderUsable);
    fs::remove_all(dir);
  }
  EXPECT_FALSE(IsPlainFolderName(".."));
  EXPECT_FALSE(IsPlainFolderName("a\\..\\b"));
  EXPECT_FALSE(IsPlainFolderName("a/b"));
  EXPECT_TRUE(IsPlainFolderName("save"));
}

}  // namespace
}  // namespace keeper
