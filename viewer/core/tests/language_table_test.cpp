// The viewer's language table on real files: switching, lookups, defaults written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/test_files.h"
#include "viewer/core/language_table.h"
#include "viewer/core/viewer_texts.h"
#include "win/profile.h"

namespace viewer {
namespace {

using zpt::test::TempDir;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ViewerLanguage : public ::testing::Test {
 protected:
  void TearDown() override { FreeLanguageTable(); }
  void Start(const std::string& manager, const std::string* language) {
    WriteText(dir_.file("QMXManager.ini"), manager);
    if (language) WriteText(dir_.file("QMXLanguage.ini"), *language);
    InitLanguageTable(dir_.path());
  }
  std::string Language() const { return ReadText(dir_.file("QMXLanguage.ini")); }
  std::string Stored(int number) const {
    win::ClearProfileCache();
    return win::LoadProfile(dir_.file("QMXLanguage.ini"))->GetString("Language", std::to_string(number), "<missing>");
  }
  TempDir dir_;
};

TEST_F(ViewerLanguage, OffNeverTouchesTheLanguageFile) {
  const std::string language = "[Language]\r\n2002=Spiel\r\n";
  for (const char* manager : {"[EnableMultiLang]\r\nMultiLang=0\r\n", "[Other]\r\nx=1\r\n"}) {
    Start(manager, &language);
    EXPECT_EQ(LanguageTable(), nullptr) << manager;
    EXPECT_STREQ(GetLangText(2002, "Play"), "Play");
    EXPECT_STREQ(GetLangText(2005, "Unused"), "Unused");
    EXPECT_EQ(Language(), language);
  }
  std::filesystem::remove(dir_.file("QMXLanguage.ini"));
  Start("[EnableMultiLang]\r\nMultiLang=0\r\n", nullptr);
  EXPECT_STREQ(GetLangText(2010, "Current Speed"), "Current Speed");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("QMXLanguage.ini")));
  FreeLanguageTable();
  std::filesystem::remove(dir_.file("QMXManager.ini"));
  InitLanguageTable(dir_.path());
  EXPECT_EQ(LanguageTable(), nullptr);
}

TEST_F(ViewerLanguage, LookupsByTable) {
  const std::string language =
      "[Language]\r\n2002=Spiel\r\n2003=\r\n2030=Vergr\xc3\xb6\xc3\x9f"
      "ern\r\n"
      "2031=Outside\r\n1999=Below\r\n2000=" +
      std::string(200, 'x') + "\r\n";
  Start("[EnableMultiLang]\r\nMultiLang=1\r\n", &language);
  ASSERT_NE(LanguageTable(), nullptr);
  struct Case {
    int number;
    const char* def;
    std::string shown;
    std::string stored;  // the file's value afterwards
  };
  const Case cases[] = {
      {2002, "Play", "Spiel", "Spiel"},
      {2003, "Pause", "Pause", "Pause"},                          // empty value: default shown and written
      {2010, "Current Speed", "Current Speed", "Current Speed"},  // missing key: added
      {2030, "Zoom",
       "Vergr\xc3\xb6\xc3\x9f"
       "ern",
       "Vergr\xc3\xb6\xc3\x9f"
       "ern"},
      {2031, "Out of range", "Out of range", "Out of range"},  // outside: never from the file
      {1999, "Below range", "Below range", "Below range"},
      {2000, "OLE", std::string(129, 'x'), std::string(200, 'x')},  // cut to 129 characters
      {2005, nullptr, "", ""},                                      // no default: an empty key, nothing deleted
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLangText(c.number, c.def), c.shown) << c.number;
    EXPECT_EQ(Stored(c.number), c.stored) << c.number;
  }
  // What was there stays there.
  EXPECT_EQ(Stored(2002), "Spiel");
}

TEST_F(ViewerLanguage, MissingFileFillsWithDefaultsForTheNextStart) {
  Start("[EnableMultiLang]\r\nMultiLang=1\r\n", nullptr);
  ASSERT_NE(LanguageTable(), nullptr);
  for (int n = 2000; n <= 2030; ++n) EXPECT_STREQ(ViewerText(n), DefaultViewerText(n) ? DefaultViewerText(n) : "");
  ASSERT_TRUE(std::filesystem::exists(dir_.file("QMXLanguage.ini")));
  EXPECT_EQ(Stored(2004), "To First");
  EXPECT_EQ(Stored(2001), "Apply your destop Resolution to 1024 X 768 Mode or higher\\n\\nAnd the try again...");
  // Still on after a missing file (the manager's own table switches the mode off, the viewer's not).
  EXPECT_NE(ReadText(dir_.file("QMXManager.ini")).find("MultiLang=1"), std::string::npos);

  // A translator edits the file; the next start shows the edit.
  FreeLanguageTable();
  ASSERT_TRUE(
      win::WritePrivateProfileString("Language", "2022", "L\xc3\xb6schen", dir_.file("QMXLanguage.ini").c_str()));
  InitLanguageTable(dir_.path());
  EXPECT_STREQ(ViewerText(text::kDelete), "L\xc3\xb6schen");
  EXPECT_STREQ(ViewerText(text::kSnapShot), "SnapShot");
}

TEST_F(ViewerLanguage, FolderTooLongForThePathMakesNoTable) {
  std::string deep = dir_.path();
  while (deep.size() + std::string("/QMXLanguage.ini").size() < 260) deep += "/d";
  std::filesystem::create_directories(deep);
  WriteText(deep + "/QMXManager.ini", "[EnableMultiLang]\r\nMultiLang=1\r\n");
  InitLanguageTable(deep);
  EXPECT_EQ(LanguageTable(), nullptr);
  EXPECT_STREQ(GetLangText(2002, "Play"), "Play");
  EXPECT_FALSE(std::filesystem::exists(deep + "/QMXLanguage.ini"));
  InitLanguageTable(std::string());
  EXPECT_EQ(LanguageTable(), nullptr);
}

TEST(ViewerTexts, DefaultsByTable) {
  const std::pair<int, const char*> cases[] = {
      {2000, "Error in Initializing OLE"},
      {2002, "Play"},
      {2003, "Pause"},
      {2004, "To First"},
      {2006, "To Last"},
      {2007, "Rewind"},
      {2008, "Fast Forward"},
      {2012, "Channel 1"},
      {2015, "Channel 4"},
      {2016, "Select All"},
      {2017, "Close"},
      {2018, "Minimize"},
      {2019, "QMXViewer2"},
      {2020, "Multi Viewer Mode"},
      {2021, "Single Viewer Mode"},
      {2026, "All"},
      {2029, "Please wait for a while...\\n\\nSorry, Can't quit."},
      {2030, "Zoom"},
  };
  for (auto [n, d] : cases) EXPECT_STREQ(DefaultViewerText(n), d) << n;
  for (int n : {2005, 2009, 2027, 1999, 2031}) EXPECT_EQ(DefaultViewerText(n), nullptr) << n;
  EXPECT_STREQ(LoadViewerString(101), "About QMXViewer2 2.1.3  Build 26");
  EXPECT_EQ(LoadViewerString(120), nullptr);
  EXPECT_STREQ(ViewerText(text::kPlay), "Play");  // no table: the default
}

}  // namespace
}  // namespace viewer
