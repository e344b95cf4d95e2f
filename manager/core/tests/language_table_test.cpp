// Language table: lookups, ranges, switching, and texts whose conversions differ.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "manager/core/language_table.h"
#include "manager/core/printf_conversions.h"
#include "test_folder.h"
#include "win/profile_store.h"

namespace mgr {
namespace {

class Language : public ::testing::Test {
 protected:
  void TearDown() override { FreeLanguageTable(); }
  void Start(const std::string& languageFile) {
    dir_.Write("QMXManager.ini", "[EnableMultiLang]\r\nMultiLang=1\r\n");
    dir_.Write("QMXLanguage.ini", "[Language]\r\n" + languageFile);
    ASSERT_EQ(InitLanguageTable(dir_.path()), 1);
  }
  test::TestFolder dir_;
};

TEST_F(Language, TextsAndDefaults) {
  Start("13=Add\r\n14=\r\n600=Six hundred\r\n200=Two hundred\r\n501=Five01\r\n");
  EXPECT_STREQ(GetLangText(13, "Add Server Info."), "Add");
  EXPECT_STREQ(GetLangText(14, "Default 14"), "Default 14");
  EXPECT_STREQ(GetLangText(600, "Default 600"), "Default 600");
  EXPECT_STREQ(GetLangText(200, "Default 200"), "Default 200");
  EXPECT_STREQ(GetLangText(501, "Default 501"), "Five01");
  EXPECT_EQ(LanguageTable()->GetTextLength(13), 3);
  EXPECT_EQ(LanguageTable()->GetTextLength(600), 0);
}

TEST_F(Language, LongTextsAreCut) {
  Start("1=" + std::string(400, 'x') + "\r\n");
  EXPECT_EQ(LanguageTable()->GetTextLength(1), CLanguageTable::kMaxText);
}

TEST_F(Language, TextWithOtherConversionsIsIgnored) {
  Start(
      "20=Camera %s is %s\r\n21=Kamera %s\r\n22=%n%n%n\r\n23=Port %d of %s\r\n"
      "24=%5.2f%%\r\n25=Wert %*d\r\n");
  EXPECT_STREQ(GetLangText(20, "Camera %s"), "Camera %s");
  EXPECT_STREQ(GetLangText(21, "Camera %s"), "Kamera %s");
  EXPECT_STREQ(GetLangText(22, "No conversions"), "No conversions");
  EXPECT_STREQ(GetLangText(23, "Port %s of %d"), "Port %s of %d");
  EXPECT_STREQ(GetLangText(24, "%.1f%% full"), "%5.2f%%");
  EXPECT_STREQ(GetLangText(25, "Value %d"), "Value %d");
  char buf[64];
  std::snprintf(buf, sizeof buf, GetLangText(21, "Camera %s"), "A");
  EXPECT_STREQ(buf, "Kamera A");
}

TEST(LanguageSwitch, OffFreesAndMissingFileSwitchesOff) {
  test::TestFolder dir;
  dir.Write("QMXManager.ini", "[EnableMultiLang]\r\nMultiLang=1\r\n");
  EXPECT_EQ(InitLanguageTable(dir.path()), 0);
  EXPECT_EQ(LanguageTable(), nullptr);
  win::ClearProfileCache();
  EXPECT_EQ(win::LoadProfile(dir.File("QMXManager.ini"))->GetInt("EnableMultiLang", "MultiLang", 9), 0);
  EXPECT_STREQ(GetLangText(13, "Add Server Info."), "Add Server Info.");

  dir.Write("QMXManager.ini", "[EnableMultiLang]\r\nMultiLang=1\r\n");
  dir.Write("QMXLanguage.ini", "[Language]\r\n13=Add\r\n");
  EXPECT_EQ(InitLanguageTable(dir.path()), 1);
  EXPECT_NE(LanguageTable(), nullptr);
  dir.Write("QMXManager.ini", "[EnableMultiLang]\r\nMultiLang=0\r\n");
  EXPECT_EQ(InitLanguageTable(dir.path()), 0);
  EXPECT_EQ(LanguageTable(), nullptr);
}

TEST(PrintfConversions, ByTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", ""},       {"%d and %s", "d,s,"},   {"100%%", ""},      {"%-08.3lf", "lf,"},
      {"%*.*s", "*,*,s,"}, {"%lld %zu", "lld,zu,"}, {"ends in %", "?"}, {"%", "?"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(PrintfConversions(in), out) << in;
}

}  // namespace
}  // namespace mgr
