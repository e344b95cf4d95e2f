#include "win/version_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "profile_test_folder.h"
#include "win/version_info_elf.h"

namespace win {
namespace {

const std::string kSample = std::string(ZPT_TEST_BIN_DIR) + "/win_child_version_sample";

std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buf[4096];
  size_t n;
  while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

TEST(VersionInfo, ReadsTheValuesWrittenAtBuildTime) {
  VersionInfo v;
  ASSERT_TRUE(v.OpenFile(kSample));
  EXPECT_EQ(v.translation(), 0x040904B0u);
  EXPECT_EQ(v.CompanyName(), "ZPT Test Company");
  EXPECT_EQ(v.FileDescription(), "Version sample = test; \"quoted\" \\ back");
  EXPECT_EQ(v.FileVersion(), "4.1.2.3");
  EXPECT_EQ(v.ProductVersion(), "4.1.0.0");
  EXPECT_EQ(v.InternalName(), "VersionSample");
  EXPECT_EQ(v.OriginalFileName(), "VersionSample.exe");
  EXPECT_EQ(v.LegalCopyright(), "Copyright (C) ZPT");
  EXPECT_FALSE(v.ProductName().empty());
  EXPECT_EQ(v.Query("fileversion"), "4.1.2.3");
  EXPECT_EQ(v.Query("FileVersion", 0x040904B0), "4.1.2.3");
  EXPECT_EQ(v.Query("FileVersion", 0x041204B0), "");  // another language
  EXPECT_EQ(v.Query("Translation"), "");
  EXPECT_EQ(v.Query("NoSuchValue"), "");
  std::array<std::uint16_t, 4> parts{};
  ASSERT_TRUE(v.FileVersionNumbers(parts));
  EXPECT_EQ(parts, (std::array<std::uint16_t, 4>{4, 1, 2, 3}));
  v.Close();
  EXPECT_EQ(v.FileVersion(), "");
}

TEST(VersionInfo, ReadelfShowsIt) {
  const std::string strings = RunCommand("readelf -p .note.zpt.version '" + kSample + "' 2>&1");
  EXPECT_NE(strings.find("FileVersion=4.1.2.3"), std::string::npos) << strings;
  EXPECT_NE(strings.find("OriginalFileName=VersionSample.exe"), std::string::npos) << strings;
  const std::string notes = RunCommand("readelf -n '" + kSample + "' 2>&1");
  EXPECT_NE(notes.find("ZPT"), std::string::npos) << notes;
}

TEST(VersionInfo, LoadedModuleByName) {
  VersionInfo v;
  ASSERT_TRUE(v.OpenLoaded("win_tests"));  // this program carries a note too
  EXPECT_EQ(v.FileDescription(), "Platform layer tests");
  EXPECT_EQ(v.path().substr(v.path().size() - 9), "win_tests");
  EXPECT_FALSE(v.OpenLoaded("libNotLoaded.so"));
  EXPECT_FALSE(v.OpenLoaded("libc.so.6"));  // loaded, but without version information
}

TEST(VersionInfo, FilesWithoutVersionInformation) {
  test::TempFolder folder;
  const std::string text = folder.file("plain.txt");
  test::WriteText(text, "not an ELF file at all");
  const std::string image = test::ReadText(kSample);
  const std::string cut = folder.file("cut");
  test::WriteText(cut, image.substr(0, 100));
  VersionInfo v;
  EXPECT_FALSE(v.OpenFile(text));
  EXPECT_FALSE(v.OpenFile(cut));
  EXPECT_FALSE(v.OpenFile(folder.file("missing")));
  EXPECT_FALSE(v.OpenFile(folder.path()));
  EXPECT_FALSE(v.OpenDescription(std::string("CompanyName=x\0", 14)));  // no translation
  EXPECT_FALSE(v.IsOpen());
}

// Damaged images never read outside the buffer (run under ASan).
TEST(VersionInfo, DamagedImagesAreSafe) {
  const std::string image = test::ReadText(kSample);
  ASSERT_GT(image.size(), 4096u);
  std::uint32_t seed = 12345;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = image;
    for (int k = 0; k < 8; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Mostly the headers and tables, where the offsets and sizes live.
      const std::size_t at = (round % 2) ? seed % 64 : seed % damaged.size();
      damaged[at] = static_cast<char>(seed >> 16);
    }
    std::string desc;
    // Found or not, the reader must only never read outside the image.
    (void)FindElfNote(damaged, kVersionNoteOwner, kVersionNoteType, desc);
    (void)FindElfNote(damaged.substr(0, seed % damaged.size()), kVersionNoteOwner, kVersionNoteType, desc);
  }
}

TEST(VersionNumbers, Forms) {
  std::array<std::uint16_t, 4> p{};
  EXPECT_TRUE(ParseVersionNumbers("4.1.2.3", p));
  EXPECT_EQ(p, (std::array<std::uint16_t, 4>{4, 1, 2, 3}));
  EXPECT_TRUE(ParseVersionNumbers("4, 0, 65535, 0", p));
  EXPECT_EQ(p[2], 65535);
  for (const char* bad : {"", "4.1.2", "4.1.2.3.4", "4.1.2.65536", "a.b.c.d", "4..2.3", "4.1.2.3x"}) {
    EXPECT_FALSE(ParseVersionNumbers(bad, p)) << bad;
  }
}

}  // namespace
}  // namespace win
