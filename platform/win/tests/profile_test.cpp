#include "win/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "profile_test_folder.h"

namespace win {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

class ProfileFile : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string ini = folder.file("QMXManager.ini");
};

TEST_F(ProfileFile, StringIsCutToTheCallersSize) {
  WriteText(ini, "[AudioConsole]\nREC_Period=053012\nname=\xED\x95\x9C\xEA\xB8\x80\n");
  char buf[6];
  EXPECT_EQ(GetPrivateProfileString("audioconsole", "rec_period", "0530", buf, 6, ini.c_str()), 5u);
  EXPECT_STREQ(buf, "05301");
  // A cut never splits a UTF-8 character: 5 bytes leave room for one 3-byte character only.
  EXPECT_EQ(GetPrivateProfileString("AudioConsole", "name", "", buf, 6, ini.c_str()), 3u);
  EXPECT_STREQ(buf, "\xED\x95\x9C");
  EXPECT_EQ(GetPrivateProfileString("AudioConsole", "nokey", "AUX1  ", buf, 6, ini.c_str()), 4u);
  EXPECT_STREQ(buf, "AUX1");
  EXPECT_EQ(GetPrivateProfileString("AudioConsole", "nokey", nullptr, buf, 6, ini.c_str()), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetPrivateProfileString("AudioConsole", "nokey", "x", buf, 0, ini.c_str()), 0u);
  const std::string missing = folder.file("missing.ini");
  EXPECT_EQ(GetPrivateProfileString("a", "b", "dflt", buf, 6, missing.c_str()), 4u);
  EXPECT_STREQ(buf, "dflt");
}

TEST_F(ProfileFile, NameListsEndWithTwoNuls) {
  WriteText(ini, "[one]\na=1\nbb=2\n[two]\n[ONE]\nc=3\n");
  char buf[32];
  std::memset(buf, 'x', sizeof buf);
  ASSERT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, ini.c_str()), 8u);
  EXPECT_EQ(std::string(buf, 9), std::string("one\0two\0\0", 9));
  ASSERT_EQ(GetPrivateProfileString("one", nullptr, "", buf, sizeof buf, ini.c_str()), 5u);
  EXPECT_EQ(std::string(buf, 6), std::string("a\0bb\0\0", 6));
  // Too small: cut, two NULs at the end, size - 2 returned.
  ASSERT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, 6, ini.c_str()), 4u);
  EXPECT_EQ(std::string(buf, 6), std::string("one\0\0\0", 6));
}

TEST_F(ProfileFile, IntegersAndStructs) {
  WriteText(ini, "[TimeSync]\nEnable_TS=1\nSec=abc\nneg=-1\n[public]\nmute=0100000001\nbad=0100000002\n");
  EXPECT_EQ(GetPrivateProfileInt("timesync", "enable_ts", 0, ini.c_str()), 1);
  EXPECT_EQ(GetPrivateProfileInt("TimeSync", "Sec", 300, ini.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("TimeSync", "neg", 0, ini.c_str()), -1);
  EXPECT_EQ(GetPrivateProfileInt("TimeSync", "none", -1, ini.c_str()), -1);
  std::uint32_t v = 99;
  EXPECT_TRUE(GetPrivateProfileStruct("public", "mute", &v, 4, ini.c_str()));
  EXPECT_EQ(v, 1u);
  v = 99;
  EXPECT_FALSE(GetPrivateProfileStruct("public", "bad", &v, 4, ini.c_str()));
  EXPECT_FALSE(GetPrivateProfileStruct("public", "mute", &v, 2, ini.c_str()));
  EXPECT_EQ(v, 99u);
}

TEST_F(ProfileFile, WritesCrlfAndDeletes) {
  ASSERT_TRUE(WritePrivateProfileString("MONITOR1", "HANDLE", "65537", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("MONITOR2", "HANDLE", "", ini.c_str()));
  const std::uint32_t limit = 2;
  ASSERT_TRUE(WritePrivateProfileStruct("public", "storage limit", &limit, 4, ini.c_str()));
  EXPECT_EQ(ReadText(ini),
            "[MONITOR1]\r\nHANDLE=65537\r\n[MONITOR2]\r\nHANDLE=\r\n"
            "[public]\r\nstorage limit=0200000002\r\n");
  ASSERT_TRUE(WritePrivateProfileString("monitor1", "handle", nullptr, ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("MONITOR2", nullptr, nullptr, ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStruct("public", "storage limit", nullptr, 0, ini.c_str()));
  EXPECT_EQ(ReadText(ini), "[MONITOR1]\r\n[public]\r\n");
  EXPECT_FALSE(WritePrivateProfileString("a", "b", "line\nbreak", ini.c_str()));
  EXPECT_EQ(ReadText(ini), "[MONITOR1]\r\n[public]\r\n");
}

TEST_F(ProfileFile, ReplaceIsAtomicAndKeepsPermissions) {
  WriteText(ini, "[a]\nk=1\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "2", ini.c_str()));
  struct stat st {};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "QMXManager.ini");  // no temporary file left behind
  }
  EXPECT_EQ(entries, 1);
  const std::string nowhere = folder.file("no/such/folder/x.ini");
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "1", nowhere.c_str()));
}

TEST_F(ProfileFile, OversizedFileReadsAsDefaultsAndIsNeverOverwritten) {
  std::string big = "[a]\nk=1\n";
  big.resize(kMaxProfileFileSize + 1, ';');
  WriteText(ini, big);
  EXPECT_EQ(GetPrivateProfileInt("a", "k", 7, ini.c_str()), 7);
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "2", ini.c_str()));
  ProfileEditor editor(ini);
  EXPECT_FALSE(editor.ok());
  EXPECT_FALSE(editor.Commit());
  EXPECT_EQ(std::filesystem::file_size(ini), big.size());
}

TEST_F(ProfileFile, WriteThroughASymbolicLinkKeepsTheLink) {
  const std::string real = folder.file("real.ini");
  WriteText(real, "[a]\nk=1\n");
  ASSERT_EQ(::symlink(real.c_str(), ini.c_str()), 0);
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "2", ini.c_str()));
  struct stat st {};
  ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadText(real), "[a]\r\nk=2\r\n");
  EXPECT_EQ(GetPrivateProfileInt("a", "k", 0, ini.c_str()), 2);
}

TEST_F(ProfileFile, CacheSeesEveryChange) {
  WriteText(ini, "[a]\nk=1\n");
  EXPECT_EQ(GetPrivateProfileInt("a", "k", 0, ini.c_str()), 1);
  EXPECT_EQ(LoadProfile(ini), LoadProfile(ini));  // unchanged file: one parse
  // Edited in place with the same size: the new mtime tells.
  WriteText(ini, "[a]\nk=2\n");
  struct timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, ini.c_str(), times, 0), 0);
  EXPECT_EQ(GetPrivateProfileInt("a", "k", 0, ini.c_str()), 2);
  // Replaced by another file with the same size and mtime: the inode tells.
  const std::string other = folder.file("other");
  WriteText(other, "[a]\nk=3\n");
  ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  ASSERT_EQ(::rename(other.c_str(), ini.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("a", "k", 0, ini.c_str()), 3);
  ASSERT_EQ(::unlink(ini.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("a", "k", 0, ini.c_str()), 0);
}

TEST_F(ProfileFile, EditorSavesManyKeysInOneWrite) {
  ProfileEditor editor(ini);
  ASSERT_TRUE(editor.ok());
  for (int i = 0; i < 100; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    EXPECT_TRUE(editor.doc().SetInt("caminfo - cam 1", key, i));
  }
  ASSERT_TRUE(editor.Commit());
  EXPECT_EQ(GetPrivateProfileInt("CAMINFO - CAM 1", "K99", 0, ini.c_str()), 99);
}

TEST_F(ProfileFile, EditorCanWriteAFileAnew) {
  WriteText(ini, "; old\n[PASSWORD]\nPASSWORD=abc\n[stale]\nx=1\n");
  ProfileEditor editor(ini);
  ASSERT_TRUE(editor.ok());
  editor.doc() = {};
  EXPECT_TRUE(editor.doc().SetString("PASSWORD", "PASSWORD", ""));
  EXPECT_EQ(ReadText(ini), "; old\n[PASSWORD]\nPASSWORD=abc\n[stale]\nx=1\n");  // until commit
  ASSERT_TRUE(editor.Commit());
  EXPECT_EQ(ReadText(ini), "[PASSWORD]\r\nPASSWORD=\r\n");
}

// Read-modify-write from several processes at once must lose no update.
TEST_F(ProfileFile, ConcurrentWritersLoseNothing) {
  constexpr int kChildren = 4;
  constexpr int kWrites = 25;
  pid_t pids[kChildren];
  for (int c = 0; c < kChildren; ++c) {
    pids[c] = ::fork();
    ASSERT_GE(pids[c], 0);
    if (pids[c] == 0) {
      bool ok = true;
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = "k" + std::to_string(c) + "_" + std::to_string(i);
        ok = WritePrivateProfileString("shared", key.c_str(), "1", ini.c_str()) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto doc = LoadProfile(ini);
  EXPECT_EQ(doc->KeyNames("shared").size(), static_cast<std::size_t>(kChildren * kWrites));
}

}  // namespace
}  // namespace win

namespace win {
namespace {

// An edit that saves another file of the same folder must not wait for itself; other threads
// still wait for it.
TEST(ProfileLock, ReentrantInAThreadExclusiveBetweenThreads) {
  test::TempFolder folder;
  const std::string a = folder.file("NodeInfo.mni");
  const std::string b = folder.file("QMXManager.ini");
  std::atomic<bool> inside{false};
  std::atomic<bool> overlapped{false};
  std::thread other;
  {
    ProfileEditor outer(a);
    ASSERT_TRUE(outer.ok());
    inside = true;
    other = std::thread([&] {
      ProfileEditor editor(a);  // blocks until the outer edit ends
      if (inside) overlapped = true;
    });
    ASSERT_TRUE(WritePrivateProfileString("MONITOR1", "HANDLE", "1", b.c_str()));
    EXPECT_TRUE(outer.doc().SetString("public", "version", "2"));
    ASSERT_TRUE(outer.Commit());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    inside = false;
  }
  other.join();
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(GetPrivateProfileInt("public", "version", 0, a.c_str()), 2);
  EXPECT_EQ(GetPrivateProfileInt("MONITOR1", "HANDLE", 0, b.c_str()), 1);
}

}  // namespace
}  // namespace win

namespace win {
namespace {

// Threads reading and writing one file: no update lost, every read sees a whole file.
TEST(ProfileThreads, ReadersAndWritersShareOneFile) {
  test::TempFolder folder;
  const std::string ini = folder.file("NodeInfo.mni");
  ASSERT_TRUE(WritePrivateProfileString("public", "version", "2", ini.c_str()));
  constexpr int kWriters = 4;
  constexpr int kWrites = 15;
  std::atomic<bool> torn{false};
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      for (int i = 0; i < kWrites; ++i) {
        std::string key = "w";
        key += std::to_string(w * 100 + i);
        EXPECT_TRUE(WritePrivateProfileString("cams", key.c_str(), "1", ini.c_str()));
      }
    });
  }
  std::thread reader([&] {
    char names[4];
    while (!done) {
      if (GetPrivateProfileInt("public", "version", 0, ini.c_str()) != 2) torn = true;
      GetPrivateProfileSectionNames(names, sizeof names, ini.c_str());
    }
  });
  for (auto& t : threads) t.join();
  done = true;
  reader.join();
  EXPECT_FALSE(torn);
  EXPECT_EQ(LoadProfile(ini)->KeyNames("cams").size(), static_cast<std::size_t>(kWriters * kWrites));
}

}  // namespace
}  // namespace win
