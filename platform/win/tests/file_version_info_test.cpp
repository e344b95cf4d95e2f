// Version values of a fixture library and of damaged copies, as the About boxes read them.
#include "win/file_version_info.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win/registry.h"

namespace win {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Canonical(const std::string& path) { return fs::canonical(path).string(); }

class FileVersionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mgrversion-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    setenv("ZPT_REGISTRY_FILE", (dir_ + "/registry").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

  // A copy of the fixture library with its version note changed by edit.
  std::string DamagedCopy(const std::string& name, void (*edit)(std::string&, std::size_t)) {
    std::string bytes = ReadBytes(WIN_TEST_FIXTURE);
    const std::size_t at = bytes.find("Translation=");
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return File(name);
    edit(bytes, at);
    WriteBytes(File(name), bytes);
    return File(name);
  }

  static void ExpectNothingOpen(const CFileVersionInfo& v) {
    EXPECT_FALSE(v.IsOpen());
    EXPECT_EQ(v.translation(), 0u);
    for (const std::string& value :
         {v.GetFileVersion(), v.GetFileDescription(), v.GetInternalName(), v.GetOriginalFileName(), v.GetProductName(),
          v.GetProductVersion(), v.GetCompanyName(), v.GetLegalCopyright(), v.QueryValue("FileVersion", 0x040904B0)}) {
      EXPECT_EQ(value, "");
    }
  }

  std::string dir_;
};

struct Deliverable {
  const char* path;
  std::uint32_t translation;
  const char* description;
  const char* originalName;
  const char* internalName;
  std::string company, product, fileVersion, productVersion, copyright;
};

TEST_F(FileVersionInfoTest, ReadsTheValuesTheBuildGaveTheLibrary) {
  const Deliverable cases[] = {
      // Another language and code page, a value with "=", ";" and quotes, a short version.
      {WIN_TEST_FIXTURE, 0x041103A4, "Version fixture; with = and \"quotes\"", "VersionFixture.dll", "VersionFixture",
       "Fixture Company", WIN_TEST_PRODUCT, "1.2.3.4", "5.6.0.0", "Copyright (C) Fixture"},
  };
  for (const Deliverable& c : cases) {
    SCOPED_TRACE(c.path);
    CFileVersionInfo v;
    char path[512];
    ASSERT_TRUE(v.Open(c.path, path, sizeof path));
    EXPECT_EQ(path, Canonical(c.path));
    EXPECT_EQ(v.translation(), c.translation);
    EXPECT_EQ(v.GetFileDescription(), c.description);
    EXPECT_EQ(v.GetOriginalFileName(), c.originalName);
    EXPECT_EQ(v.GetInternalName(), c.internalName);
    EXPECT_EQ(v.GetCompanyName(), c.company);
    EXPECT_EQ(v.GetProductName(), c.product);
    EXPECT_EQ(v.GetFileVersion(), c.fileVersion);
    EXPECT_EQ(v.GetProductVersion(), c.productVersion);
    EXPECT_EQ(v.GetLegalCopyright(), c.copyright);
    v.Close();
    ExpectNothingOpen(v);
  }
}

TEST_F(FileVersionInfoTest, QueriesByTheStoredOrTheGivenTranslation) {
  CFileVersionInfo v;
  ASSERT_TRUE(v.Open(WIN_TEST_FIXTURE));
  // Language 0411 in the high half, code page 03A4 in the low half.
  EXPECT_EQ(v.QueryValue("FileVersion", 0x041103A4), "1.2.3.4");
  EXPECT_EQ(v.QueryValue("FileVersion", 0x03A40411), "");
  EXPECT_EQ(v.QueryValue("FileVersion", 0x040904B0), "");
  EXPECT_EQ(v.QueryValue("fileversion"), "1.2.3.4");
  EXPECT_EQ(v.QueryValue("Comments"), "");
  EXPECT_EQ(v.QueryValue("Translation"), "");
  EXPECT_EQ(v.QueryValue(""), "");
  EXPECT_EQ(v.QueryValue(nullptr), "");
}

TEST_F(FileVersionInfoTest, FilesThatCannotBeReadOpenNothing) {
  const std::string plain = WIN_TEST_PLAIN;
  // Cut inside the note: no section headers are left and the note segment runs past the end.
  const std::string truncated =
      DamagedCopy("libTruncated.so", [](std::string& b, std::size_t at) { b.resize(at + 20); });
  // The note claims far more bytes than the file holds.
  const std::string oversized = DamagedCopy("libOversized.so", [](std::string& b, std::size_t at) {
    const char huge[4] = {'\xf0', '\xff', '\xff', '\x7f'};
    std::memcpy(&b[at - 12], huge, 4);
  });
  const std::string noTranslation =
      DamagedCopy("libNoTranslation.so", [](std::string& b, std::size_t at) { b[at + 10] = 'm'; });
  const std::string badTranslation =
      DamagedCopy("libBadTranslation.so", [](std::string& b, std::size_t at) { b[at + 16] = 'Z'; });
  WriteBytes(File("notelf.so"), "Translation=040904B0\0FileVersion=1.0.0.0");
  WriteBytes(File("empty.so"), "");
  fs::create_directory(File("folder.so"));

  struct Case {
    std::string name;
    std::string pathAfter;  // what the path buffer holds afterwards
  };
  const Case cases[] = {
      {plain, Canonical(plain)},
      {truncated, truncated},
      {oversized, oversized},
      {noTranslation, noTranslation},
      {badTranslation, badTranslation},
      {File("notelf.so"), File("notelf.so")},
      {File("empty.so"), File("empty.so")},
      {File("folder.so"), ""},
      {File("missing.so"), ""},
      {File("missing.dll"), ""},
      {"VersionFixture.dll", ""},  // a name only counts when the module is loaded
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFileVersionInfo v;
    ASSERT_TRUE(v.Open(WIN_TEST_FIXTURE));
    char path[512];
    std::memset(path, 'x', sizeof path);
    EXPECT_FALSE(v.Open(c.name.c_str(), path, sizeof path));
    EXPECT_EQ(path, c.pathAfter);
    ExpectNothingOpen(v);
  }
  CFileVersionInfo v;
  EXPECT_FALSE(v.Open(nullptr));
  ExpectNothingOpen(v);
}

TEST_F(FileVersionInfoTest, LoadedModulesOpenByTheirWindowsOrLinuxName) {
  void* fixture = dlopen(WIN_TEST_FIXTURE, RTLD_NOW | RTLD_LOCAL);
  void* plain = dlopen(WIN_TEST_PLAIN, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(fixture, nullptr);
  ASSERT_NE(plain, nullptr);
  for (const char* name : {"VersionFixture.dll", "libVersionFixture.so", "VERSIONFIXTURE.DLL"}) {
    SCOPED_TRACE(name);
    CFileVersionInfo v;
    char path[512];
    const bool found = v.Open(name, path, sizeof path);
    if (std::string(name) == "VERSIONFIXTURE.DLL") {
      // File names on this system are case-sensitive.
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(path, Canonical(WIN_TEST_FIXTURE));
    EXPECT_EQ(v.GetOriginalFileName(), "VersionFixture.dll");
  }
  // Loaded, but without version information: found (the path is given) yet not opened.
  CFileVersionInfo v;
  char path[512];
  EXPECT_FALSE(v.Open("VersionPlain.dll", path, sizeof path));
  EXPECT_EQ(path, Canonical(WIN_TEST_PLAIN));
  ExpectNothingOpen(v);
  dlclose(plain);
  dlclose(fixture);
}

TEST_F(FileVersionInfoTest, ThePathIsCutToTheBufferAndAlwaysTerminated) {
  const std::string full = Canonical(WIN_TEST_FIXTURE);
  for (const std::size_t size :
       {std::size_t(0), std::size_t(1), std::size_t(5), full.size(), full.size() + 1, full.size() + 2}) {
    SCOPED_TRACE(size);
    CFileVersionInfo v;
    char path[512];
    std::memset(path, 'x', sizeof path);
    ASSERT_TRUE(v.Open(WIN_TEST_FIXTURE, size ? path : nullptr, size));
    if (size == 0) {
      EXPECT_EQ(path[0], 'x');
      continue;
    }
    const std::size_t kept = std::min(full.size(), size - 1);
    EXPECT_EQ(std::string(path), full.substr(0, kept));
    for (std::size_t i = size; i < sizeof path; ++i) ASSERT_EQ(path[i], 'x') << i;
  }
}

TEST_F(FileVersionInfoTest, OpensTheModuleRegisteredForAClass) {
  const std::string kRegistered = "{6F0B1D52-7A43-4C55-9E1D-2B6A8E0F1A01}";
  const std::string kMissingModule = "{6F0B1D52-7A43-4C55-9E1D-2B6A8E0F1A02}";
  const std::string kUnregistered = "{6F0B1D52-7A43-4C55-9E1D-2B6A8E0F1A03}";
  Registry reg;
  const auto key = [](const std::string& c) { return "CLSID\\" + c + "\\InprocServer32"; };
  ASSERT_EQ(reg.SetString(RegRoot::ClassesRoot, key(kRegistered), "", WIN_TEST_FIXTURE), RegStatus::Ok);
  ASSERT_EQ(reg.SetString(RegRoot::ClassesRoot, key(kMissingModule), "", File("gone.so")), RegStatus::Ok);

  CFileVersionInfo v;
  char path[512];
  ASSERT_TRUE(v.OpenByClsid(kRegistered, path, sizeof path));
  EXPECT_EQ(std::string(path), WIN_TEST_FIXTURE);
  EXPECT_EQ(v.GetOriginalFileName(), "VersionFixture.dll");
  EXPECT_EQ(RegisteredModulePath(kRegistered), WIN_TEST_FIXTURE);

  // What the registry gave stays in the buffer when it cannot be read.
  EXPECT_FALSE(v.OpenByClsid(kMissingModule, path, sizeof path));
  EXPECT_EQ(std::string(path), File("gone.so"));
  ExpectNothingOpen(v);

  ASSERT_TRUE(v.OpenByClsid(kRegistered, path, 6));
  EXPECT_EQ(std::string(path), std::string(WIN_TEST_FIXTURE).substr(0, 5));

  EXPECT_FALSE(v.OpenByClsid(kUnregistered, path, sizeof path));
  EXPECT_EQ(std::string(path), "");
  ExpectNothingOpen(v);
  EXPECT_EQ(RegisteredModulePath(kUnregistered), "");
}

}  // namespace
}  // namespace win
