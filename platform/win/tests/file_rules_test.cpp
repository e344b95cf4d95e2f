#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "child_support.h"
#include "win/file_rules.h"

namespace {

using namespace win;
using wintest::Helper;
using wintest::TempDir;
using wintest::waitReport;
using wintest::writeFile;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileRules, WriterInAnotherProcessBlocksDeleteAndMoveUntilItDies) {
  TempDir tmp;
  std::string rec = tmp / "cam-1.tmp";
  writeFile(rec, "frames");
  Helper writer({"write-lock", rec, tmp / "r"});
  ASSERT_EQ(waitReport(tmp / "r"), "0");

  EXPECT_EQ(deleteFile(rec), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(moveFile(rec, tmp / "cam-1.avi"), ERROR_SHARING_VIOLATION);
  int fd = -1;
  EXPECT_EQ(openExclusiveWriter(rec, CreateMode::CreateAlways, fd), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(readFile(rec), "frames");  // a refused CreateAlways never truncates
  EXPECT_TRUE(std::filesystem::exists(rec));

  writer.kill9();
  EXPECT_EQ(moveFile(rec, tmp / "cam-1.avi"), ERROR_SUCCESS);
  EXPECT_EQ(deleteFile(tmp / "cam-1.avi"), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(tmp / "cam-1.avi"));
}

TEST(FileRules, SecondWriterInTheSameProcessIsRefused) {
  TempDir tmp;
  int first = -1;
  int second = -1;
  ASSERT_EQ(openExclusiveWriter(tmp / "x.idx", CreateMode::CreateNew, first), ERROR_SUCCESS);
  EXPECT_EQ(openExclusiveWriter(tmp / "x.idx", CreateMode::OpenExisting, second), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(deleteFile(tmp / "x.idx"), ERROR_SHARING_VIOLATION);
  close(first);
  EXPECT_EQ(openExclusiveWriter(tmp / "x.idx", CreateMode::CreateNew, second), ERROR_FILE_EXISTS);
  EXPECT_EQ(openExclusiveWriter(tmp / "x.idx", CreateMode::OpenExisting, second), ERROR_SUCCESS);
  close(second);
  EXPECT_EQ(openExclusiveWriter(tmp / "none", CreateMode::OpenExisting, second), ERROR_FILE_NOT_FOUND);
}

TEST(FileRules, LockExclusiveOnAnOwnDescriptor) {
  TempDir tmp;
  writeFile(tmp / "a", "1");
  int own = open((tmp / "a").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_EQ(lockExclusive(own), ERROR_SUCCESS);
  EXPECT_EQ(moveFile(tmp / "a", tmp / "b"), ERROR_SHARING_VIOLATION);
  close(own);
  EXPECT_EQ(lockExclusive(-1), ERROR_INVALID_HANDLE);
}

TEST(FileRules, DeleteInAnOpenFolderFollowsNoLinkAndSparesAHeldFile) {
  TempDir tmp;
  TempDir outside;
  writeFile(outside / "keep.avi", "elsewhere");
  writeFile(tmp / "old.avi", "1");
  writeFile(tmp / "held.tmp", "2");
  ASSERT_EQ(symlink((outside / "keep.avi").c_str(), (tmp / "link.avi").c_str()), 0);
  Helper writer({"write-lock", tmp / "held.tmp", tmp / "r"});
  ASSERT_EQ(waitReport(tmp / "r"), "0");
  int dir = open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  EXPECT_EQ(deleteFileAt(dir, "link.avi"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(deleteFileAt(dir, "held.tmp"), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(deleteFileAt(dir, "none.avi"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(deleteFileAt(dir, "../x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(deleteFileAt(dir, "old.avi"), ERROR_SUCCESS);
  close(dir);
  EXPECT_FALSE(std::filesystem::exists(tmp / "old.avi"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "held.tmp"));
  EXPECT_EQ(readFile(outside / "keep.avi"), "elsewhere");
}

TEST(FileRules, MoveNeverReplacesATarget) {
  TempDir tmp;
  writeFile(tmp / "old.tmp", "new recording");
  writeFile(tmp / "final.avi", "kept recording");
  EXPECT_EQ(moveFile(tmp / "old.tmp", tmp / "final.avi"), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(readFile(tmp / "final.avi"), "kept recording");
  EXPECT_EQ(readFile(tmp / "old.tmp"), "new recording");

  std::filesystem::create_directory(tmp / "dirA");
  std::filesystem::create_directory(tmp / "dirB");
  EXPECT_EQ(moveFile(tmp / "dirA", tmp / "dirB"), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(moveFile(tmp / "dirA", tmp / "dirC"), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "dirC"));
}

TEST(FileRules, FolderWithAWrittenFileInsideIsNotMoved) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "save/2026/12");
  int fd = -1;
  ASSERT_EQ(openExclusiveWriter(tmp / "save/2026/12/a.tmp", CreateMode::CreateNew, fd), ERROR_SUCCESS);
  EXPECT_EQ(moveFile(tmp / "save", tmp / "moved"), ERROR_SHARING_VIOLATION);
  close(fd);
  EXPECT_EQ(moveFile(tmp / "save", tmp / "moved"), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(tmp / "moved/2026/12/a.tmp"));
}

TEST(FileRules, ErrorsOfDeleteAndMove) {
  TempDir tmp;
  std::filesystem::create_directory(tmp / "dir");
  writeFile(tmp / "readonly", "x");
  chmod((tmp / "readonly").c_str(), 0444);
  struct Case {
    std::string path;
    ErrorCode error;
  } cases[] = {
      {tmp / "missing.avi", ERROR_FILE_NOT_FOUND},
      {tmp / "nodir/missing.avi", ERROR_PATH_NOT_FOUND},
      {tmp / "dir", ERROR_ACCESS_DENIED},
      {tmp / "readonly", ERROR_ACCESS_DENIED},
      {"", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(deleteFile(c.path), c.error) << c.path;
  EXPECT_TRUE(std::filesystem::exists(tmp / "readonly"));
  EXPECT_EQ(moveFile(tmp / "missing", tmp / "x"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(moveFile(tmp / "readonly", tmp / "nodir/x"), ERROR_PATH_NOT_FOUND);
  struct stat a {};
  struct stat b {};
  if (stat(tmp.path().c_str(), &a) == 0 && stat("/dev/shm", &b) == 0 && a.st_dev != b.st_dev) {
    EXPECT_EQ(moveFile(tmp / "readonly", "/dev/shm/" + wintest::uniqueName("x")), ERROR_NOT_SAME_DEVICE);
  }
}

TEST(FileRules, WindowsSeparatorsAreAccepted) {
  TempDir tmp;
  std::filesystem::create_directory(tmp / "a");
  writeFile(tmp / "a/b.tmp", "x");
  std::string from = tmp.path() + "\\a\\b.tmp";
  EXPECT_EQ(moveFile(from, tmp.path() + "\\a\\b.avi"), ERROR_SUCCESS);
  EXPECT_EQ(deleteFile(tmp.path() + "\\a\\b.avi"), ERROR_SUCCESS);
}

}  // namespace
