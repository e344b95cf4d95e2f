#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "child_support.h"
#include "win/directory.h"
#include "win/file_find.h"
#include "win/file_rules.h"

namespace {

using namespace win;
using wintest::TempDir;
using wintest::writeFile;

TEST(WildcardMatch, WindowsRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.avi", "192.168.0.5-1852-1-20261219_101500-20261219_102000.avi", true},
      {"*.avi", "x.AVI", true},
      {"*.AVI", "x.avi", true},
      {"*.avi", "x.avi.tmp", false},
      {"*.avi", "avi", false},
      {"*.*", "noextension", true},
      {"*.*", ".hidden", true},
      {"*", "", true},
      {"?.idx", "a.idx", true},
      {"?.idx", "ab.idx", false},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"*1852*", "x-1852-y", true},
      {"exact.ini", "EXACT.INI", true},
      {"exact.ini", "exact.in", false},
      {"**?", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(tmp / "b.avi", std::string(131073, 'x'));
    writeFile(tmp / "A.AVI", "small");
    writeFile(tmp / "a.idx", "");
    writeFile(tmp / "c.tmp", "t");
    std::filesystem::create_directory(tmp / "2026");
    timespec times[2] = {{1000000000, 0}, {1700000000, 123456789}};
    utimensat(AT_FDCWD, (tmp / "b.avi").c_str(), times, 0);
  }
  TempDir tmp;
};

TEST_F(FindFilesTest, ListsMatchingEntriesWithSizeAttributesAndTime) {
  std::vector<FindData> found;
  ASSERT_EQ(findFiles(tmp / "*.avi", found), ERROR_SUCCESS);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "A.AVI");
  EXPECT_EQ(found[0].size, 5u);
  EXPECT_EQ(found[1].name, "b.avi");
  EXPECT_EQ(found[1].size, 131073u);
  EXPECT_EQ(found[1].attributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(found[1].lastWriteSec, 1700000000);
  EXPECT_EQ(found[1].lastWriteNsec, 123456789);
  EXPECT_EQ(found[1].lastWriteFileTime(), (1700000000ULL + 11644473600ULL) * 10000000ULL + 1234567ULL);
}

TEST_F(FindFilesTest, FoldersAndAllNamesWithoutDotEntries) {
  std::vector<FindData> found;
  ASSERT_EQ(findFiles(tmp.path() + "\\*.*", found), ERROR_SUCCESS);
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0].name, "2026");
  EXPECT_EQ(found[0].attributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(found[0].isDirectory());
  for (const FindData& f : found) {
    EXPECT_NE(f.name, ".");
    EXPECT_NE(f.name, "..");
  }
}

TEST_F(FindFilesTest, NamesOnlyInTheSameOrderWithTheFolderBit) {
  std::vector<FindData> all, names;
  ASSERT_EQ(findFiles(tmp.path() + "\\*.*", all), ERROR_SUCCESS);
  std::filesystem::create_directory_symlink(tmp / "2026", tmp / "link");
  ASSERT_EQ(findNames(tmp.path() + "\\*.*", names), ERROR_SUCCESS);
  ASSERT_EQ(names.size(), all.size() + 1);
  for (std::size_t i = 0, j = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].name);
    EXPECT_EQ(names[i].size, 0u);
    EXPECT_EQ(names[i].lastWriteSec, 0);
    if (names[i].name == "link") {
      EXPECT_TRUE(names[i].isDirectory());  // the folder it points at
      continue;
    }
    EXPECT_EQ(names[i].name, all[j].name);
    EXPECT_EQ(names[i].isDirectory(), all[j].isDirectory());
    ++j;
  }
  EXPECT_EQ(findNames(tmp / "*.mp4", names), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(findNames(tmp / "missing/*.avi", names), ERROR_PATH_NOT_FOUND);
}

TEST_F(FindFilesTest, Errors) {
  std::vector<FindData> found;
  EXPECT_EQ(findFiles(tmp / "*.mp4", found), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(findFiles(tmp / "missing/*.avi", found), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(findFiles(tmp / "c.tmp/*", found), ERROR_PATH_NOT_FOUND);
}

TEST_F(FindFilesTest, AttributesOfOnePath) {
  ErrorCode e = 0;
  EXPECT_EQ(getFileAttributes(tmp / "2026"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(getFileAttributes(tmp / "c.tmp"), FILE_ATTRIBUTE_NORMAL);
  chmod((tmp / "c.tmp").c_str(), 0444);
  EXPECT_EQ(getFileAttributes(tmp / "c.tmp"), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(getFileAttributes(tmp / "none", &e), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(e, ERROR_FILE_NOT_FOUND);
}

TEST(Directory, CreateRemoveAndMakeFolderPath) {
  TempDir tmp;
  EXPECT_EQ(createDirectory(tmp / "a"), ERROR_SUCCESS);
  EXPECT_EQ(createDirectory(tmp / "a"), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(createDirectory(tmp / "x/y"), ERROR_PATH_NOT_FOUND);
  writeFile(tmp / "a/f", "1");
  EXPECT_EQ(removeDirectory(tmp / "a"), ERROR_DIR_NOT_EMPTY);
  EXPECT_EQ(removeDirectory(tmp / "a/f"), ERROR_DIRECTORY);
  EXPECT_EQ(removeDirectory(tmp / "none"), ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(makeFolderPath(tmp.path() + "\\QMXSave\\2026\\12\\19\\"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "QMXSave/2026/12/19"));
  EXPECT_TRUE(makeFolderPath(tmp / "QMXSave/2026/12/20"));
  EXPECT_TRUE(makeFolderPath(tmp / "QMXSave"));     // exists already
  EXPECT_FALSE(makeFolderPath(tmp / "a/f/below"));  // a file in the way
  EXPECT_FALSE(makeFolderPath(tmp / "a/f"));        // a file, not a folder
}

TEST(Directory, DeletePathRemovesATreeButNotAWrittenFile) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "save/2026/12");
  writeFile(tmp / "save/2026/12/a.avi", "1");
  writeFile(tmp / "save/2026/12/a.idx", "2");
  chmod((tmp / "save/2026/12/a.idx").c_str(), 0444);
  writeFile(tmp / "outside", "3");
  std::filesystem::create_directory_symlink(tmp.path(), tmp / "save/2026/loop");
  EXPECT_EQ(deletePath(tmp.path() + "\\save\\"), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(tmp / "save"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "outside"));  // the link was not followed

  std::filesystem::create_directories(tmp / "busy");
  int fd = -1;
  ASSERT_EQ(openExclusiveWriter(tmp / "busy/rec.tmp", CreateMode::CreateNew, fd), ERROR_SUCCESS);
  EXPECT_EQ(deletePath(tmp / "busy"), ERROR_SHARING_VIOLATION);
  EXPECT_TRUE(std::filesystem::exists(tmp / "busy/rec.tmp"));
  close(fd);
  EXPECT_EQ(deletePath(tmp / "busy/rec.tmp"), ERROR_SUCCESS);
  EXPECT_EQ(deletePath(tmp / "missing"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
