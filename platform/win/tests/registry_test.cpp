#include "win/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "profile_test_folder.h"
#include "win/profile.h"

namespace win {
namespace {

constexpr RegRoot HKCR = RegRoot::ClassesRoot;
constexpr RegRoot HKLM = RegRoot::LocalMachine;
const char kServer[] = "CLSID\\{6A5B2C10-9E1D-4B8F-A2C3-0D4E5F607182}\\InprocServer32";

TEST(RegistryTree, KeysAndValues) {
  RegistryTree t;
  ASSERT_EQ(t.SetString(HKCR, kServer, "", "/opt/zpt/libZPTNetSource.so"), RegStatus::Ok);
  ASSERT_EQ(t.SetString(HKCR, kServer, "ThreadingModel", "Both"), RegStatus::Ok);
  std::string path;
  EXPECT_EQ(t.GetString(HKCR, "clsid\\{6a5b2c10-9e1d-4b8f-a2c3-0d4e5f607182}\\inprocserver32", "", path),
            RegStatus::Ok);
  EXPECT_EQ(path, "/opt/zpt/libZPTNetSource.so");
  EXPECT_FALSE(t.KeyExists(HKLM, kServer));  // roots are separate

  ASSERT_EQ(t.SetDword(HKLM, "SOFTWARE\\GNU\\ffdshow", "xvid", 1), RegStatus::Ok);
  ASSERT_EQ(t.SetDword(HKLM, "SOFTWARE\\GNU\\ffdshow", "XVID", 5), RegStatus::Ok);  // same value
  std::uint32_t n = 0;
  EXPECT_EQ(t.GetDword(HKLM, "software\\gnu\\FFDSHOW", "Xvid", n), RegStatus::Ok);
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(t.GetString(HKLM, "SOFTWARE\\GNU\\ffdshow", "xvid", path), RegStatus::WrongType);
  EXPECT_EQ(t.GetDword(HKLM, "SOFTWARE\\GNU\\ffdshow", "none", n), RegStatus::NotFound);
  EXPECT_EQ(t.GetDword(HKLM, "SOFTWARE\\nokey", "xvid", n), RegStatus::NotFound);
  std::vector<RegValue> values;
  ASSERT_EQ(t.EnumValues(HKLM, "SOFTWARE\\GNU\\ffdshow", values), RegStatus::Ok);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "xvid");  // first spelling kept
  EXPECT_EQ(t.DeleteValue(HKLM, "SOFTWARE\\GNU\\ffdshow", "XviD"), RegStatus::Ok);
  EXPECT_EQ(t.DeleteValue(HKLM, "SOFTWARE\\GNU\\ffdshow", "xvid"), RegStatus::NotFound);
}

TEST(RegistryTree, EnumerationAndRecursiveDelete) {
  RegistryTree t;
  for (const char* k : {"b", "A", "c\\deep\\deeper"})
    ASSERT_EQ(t.CreateKey(HKCR, std::string("x\\") + k), RegStatus::Ok);
  std::vector<std::string> keys;
  ASSERT_EQ(t.EnumKeys(HKCR, "x", keys), RegStatus::Ok);
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "b", "c"}));
  ASSERT_EQ(t.SetString(HKCR, "x", "z", "1"), RegStatus::Ok);
  ASSERT_EQ(t.SetString(HKCR, "x", "a", "2"), RegStatus::Ok);
  std::vector<RegValue> values;
  ASSERT_EQ(t.EnumValues(HKCR, "x", values), RegStatus::Ok);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "z");  // in the order set
  EXPECT_EQ(t.DeleteKey(HKCR, "X\\C"), RegStatus::Ok);
  EXPECT_FALSE(t.KeyExists(HKCR, "x\\c\\deep"));
  EXPECT_TRUE(t.KeyExists(HKCR, "x\\b"));
  EXPECT_EQ(t.DeleteKey(HKCR, "x\\c"), RegStatus::NotFound);
  EXPECT_EQ(t.DeleteKey(HKCR, ""), RegStatus::BadName);
  EXPECT_EQ(t.CreateKey(HKCR, "bad\nname"), RegStatus::BadName);
  EXPECT_EQ(t.SetString(HKCR, "x", std::string(256, 'n'), "v"), RegStatus::BadName);
}

TEST(RegistryTree, FileFormRoundTrips) {
  RegistryTree t;
  const std::string tricky = std::string("q\"b\\s\nl\r\tt\x01\0z \xEA\xB0\x80]", 18);
  ASSERT_EQ(t.SetString(HKCR, "k\\sub]", "na\"me", tricky), RegStatus::Ok);
  ASSERT_EQ(t.SetDword(HKCR, "k\\sub]", "", 0xDEADBEEF), RegStatus::Ok);
  ASSERT_EQ(t.CreateKey(RegRoot::CurrentUser, "empty\\key"), RegStatus::Ok);
  const std::string text = t.Serialize();
  const RegistryTree back = RegistryTree::Parse(text);
  std::string s;
  ASSERT_EQ(back.GetString(HKCR, "k\\sub]", "na\"me", s), RegStatus::Ok);
  EXPECT_EQ(s, tricky);
  std::uint32_t n = 0;
  ASSERT_EQ(back.GetDword(HKCR, "k\\sub]", "", n), RegStatus::Ok);
  EXPECT_EQ(n, 0xDEADBEEFu);
  EXPECT_TRUE(back.KeyExists(RegRoot::CurrentUser, "empty\\key"));
  EXPECT_EQ(back.Serialize(), text);
}

TEST(RegistryTree, DamagedFileReadsWhatItCan) {
  const RegistryTree t = RegistryTree::Parse(
      "garbage\n\"before\"=\"any key\"\n[HKEY_NOWHERE\\x]\n\"a\"=\"1\"\n"
      "[HKEY_CLASSES_ROOT\\ok]\r\n\"good\"=\"yes\"\r\n\"bad\"=\"unterminated\n"
      "\"num\"=dword:12\n\"x\"=\"\\x4\"\n\"tail\"=\"v\"junk\n@=dword:0000000a\n[");
  std::string s;
  EXPECT_EQ(t.GetString(HKCR, "ok", "good", s), RegStatus::Ok);
  EXPECT_EQ(s, "yes");
  std::uint32_t n = 0;
  EXPECT_EQ(t.GetDword(HKCR, "ok", "", n), RegStatus::Ok);
  EXPECT_EQ(n, 10u);
  std::vector<RegValue> values;
  ASSERT_EQ(t.EnumValues(HKCR, "ok", values), RegStatus::Ok);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_FALSE(t.KeyExists(HKCR, "x"));
}

class RegistryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZPT_PROGRAM_DIR");
    savedProgramDir_ = dir ? dir : "";
  }
  void TearDown() override {
    ::unsetenv("ZPT_REGISTRY_FILE");
    if (savedProgramDir_.empty()) ::unsetenv("ZPT_PROGRAM_DIR");
    else ::setenv("ZPT_PROGRAM_DIR", savedProgramDir_.c_str(), 1);
  }
  test::TempFolder folder;
  std::string file = folder.file("cfg/zpt/registry");

 private:
  std::string savedProgramDir_;
};

// One install, one store: the program folder's file, unless Registry.ini or the environment
// names another; the per-user configuration folder plays no part.
TEST_F(RegistryStore, LocationIsTheProgramFolderUnlessASettingNamesAnother) {
  ::unsetenv("ZPT_REGISTRY_FILE");
  const std::string program = folder.file("bin");
  ASSERT_EQ(::mkdir(program.c_str(), 0755), 0);
  ::setenv("ZPT_PROGRAM_DIR", program.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", folder.file("xdg").c_str(), 1);
  EXPECT_EQ(Registry::DefaultPath(), program + "/Registry.reg");

  const std::string ini = program + "/Registry.ini";
  ASSERT_TRUE(WritePrivateProfileString("Registry", "File", "store/reg", ini.c_str()));
  EXPECT_EQ(Registry::DefaultPath(), program + "/store/reg");
  ASSERT_TRUE(WritePrivateProfileString("Registry", "File", file.c_str(), ini.c_str()));
  EXPECT_EQ(Registry::DefaultPath(), file);

  ::setenv("ZPT_REGISTRY_FILE", folder.file("env").c_str(), 1);
  EXPECT_EQ(Registry().path(), folder.file("env"));
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryStore, ChangesPersistAndAreSeenByOthers) {
  Registry writer(file);
  ASSERT_EQ(writer.SetString(HKCR, kServer, "", "/lib/a.so"), RegStatus::Ok);
  Registry reader(file);
  std::string s;
  ASSERT_EQ(reader.GetString(HKCR, kServer, "", s), RegStatus::Ok);
  EXPECT_EQ(s, "/lib/a.so");
  ASSERT_EQ(writer.SetString(HKCR, kServer, "", "/lib/b.so"), RegStatus::Ok);
  ASSERT_EQ(reader.GetString(HKCR, kServer, "", s), RegStatus::Ok);
  EXPECT_EQ(s, "/lib/b.so");
  EXPECT_NE(test::ReadText(file).find("InprocServer32]\n@=\"/lib/b.so\""), std::string::npos);

  // A failed edit writes nothing.
  const std::string before = test::ReadText(file);
  EXPECT_EQ(writer.Edit([](RegistryTree& t) {
    EXPECT_EQ(t.SetDword(HKCR, "half", "done", 1), RegStatus::Ok);
    return RegStatus::NotFound;
  }),
            RegStatus::NotFound);
  EXPECT_EQ(test::ReadText(file), before);
  EXPECT_EQ(writer.DeleteKey(HKCR, "CLSID"), RegStatus::Ok);
  EXPECT_FALSE(reader.KeyExists(HKCR, kServer));
  EXPECT_EQ(Registry(folder.file("nothing/here")).GetString(HKCR, kServer, "", s), RegStatus::NotFound);
}

TEST_F(RegistryStore, ConcurrentProcessesLoseNothing) {
  constexpr int kChildren = 4;
  constexpr int kWrites = 20;
  pid_t pids[kChildren];
  for (int c = 0; c < kChildren; ++c) {
    pids[c] = ::fork();
    ASSERT_GE(pids[c], 0);
    if (pids[c] == 0) {
      Registry reg(file);
      bool ok = true;
      for (int i = 0; i < kWrites; ++i) {
        ok = reg.SetDword(HKLM, "SOFTWARE\\test", "v" + std::to_string(c * 100 + i), 1) == RegStatus::Ok && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<RegValue> values;
  ASSERT_EQ(Registry(file).EnumValues(HKLM, "SOFTWARE\\test", values), RegStatus::Ok);
  EXPECT_EQ(values.size(), static_cast<std::size_t>(kChildren * kWrites));
}

}  // namespace
}  // namespace win
