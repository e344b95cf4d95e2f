#include "win/profile_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace win {
namespace {

const char kSample[] =
    "; written by the installer\r\n"
    "orphan=before any section\r\n"
    "[Public]\r\n"
    "  Version = 2  \r\n"
    "name=\"quoted text\"\r\n"
    "single='x'\r\n"
    "empty=\r\n"
    "version=3\r\n"
    "\r\n"
    "[SERVER TYPE]\r\n"
    "0=K84M Series|0,1,2\r\n"
    "[public]\r\n"
    "later=only in the second section\r\n";

TEST(ProfileDocument, NamesIgnoreCaseAndFirstMatchWins) {
  const ProfileDocument doc = ProfileDocument::Parse(kSample);
  EXPECT_EQ(doc.GetInt("PUBLIC", "VERSION", 0), 2);  // first key, first section
  EXPECT_EQ(doc.GetString("public", "Name"), "quoted text");
  EXPECT_EQ(doc.GetString("public", "single"), "x");
  EXPECT_EQ(doc.GetString("server type", "0"), "K84M Series|0,1,2");
  EXPECT_FALSE(doc.Find("public", "later"));  // the duplicate section is not searched
  EXPECT_FALSE(doc.Find("", "orphan"));       // nothing before the first section is an entry
  EXPECT_EQ(*doc.Find("public", "empty"), "");
  EXPECT_EQ(doc.GetInt("public", "empty", 9), 9);
  EXPECT_EQ(doc.GetString("public", "missing", "dflt  "), "dflt");
  EXPECT_EQ(doc.GetInt("nosuch", "version", -1), -1);
}

TEST(ProfileDocument, ListsSectionsAndKeysOnce) {
  const ProfileDocument doc = ProfileDocument::Parse(kSample);
  EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Public", "SERVER TYPE"}));
  EXPECT_EQ(doc.KeyNames("PUBLIC"), (std::vector<std::string>{"Version", "name", "single", "empty"}));
}

TEST(ProfileDocument, RewriteKeepsUntouchedLinesAndWritesCrlf) {
  const std::string lf = "; note\n[a]\nk = v\n\n[b]\nx=1\n";
  ProfileDocument doc = ProfileDocument::Parse(lf);
  EXPECT_EQ(doc.Serialize(), "; note\r\n[a]\r\nk = v\r\n\r\n[b]\r\nx=1\r\n");
  ASSERT_TRUE(doc.SetString("A", "K", "new"));    // existing key keeps its spelling
  ASSERT_TRUE(doc.SetString("a", "added", "2"));  // after the last entry, before the blank line
  ASSERT_TRUE(doc.SetString("c", "z", "3"));      // new section at the end
  EXPECT_EQ(doc.Serialize(), "; note\r\n[a]\r\nk=new\r\nadded=2\r\n\r\n[b]\r\nx=1\r\n[c]\r\nz=3\r\n");
}

TEST(ProfileDocument, DeletesKeysAndSections) {
  ProfileDocument doc = ProfileDocument::Parse("[a]\nk=1\nK=2\nj=3\n[b]\nx=1\n[A]\nq=1\n");
  EXPECT_TRUE(doc.DeleteKey("a", "k"));  // every spelling of the key in the section
  EXPECT_FALSE(doc.Find("a", "k"));
  EXPECT_EQ(doc.GetInt("a", "j", 0), 3);
  EXPECT_FALSE(doc.DeleteKey("a", "k"));
  EXPECT_TRUE(doc.DeleteSection("A"));  // every section of the name
  EXPECT_FALSE(doc.HasSection("a"));
  EXPECT_EQ(doc.Serialize(), "[b]\r\nx=1\r\n");
  EXPECT_FALSE(doc.DeleteSection("a"));
}

TEST(ProfileDocument, RefusesTextThatWouldBreakTheFile) {
  ProfileDocument doc;
  EXPECT_FALSE(doc.SetString("s", "k", "v\r\n[injected]"));
  EXPECT_FALSE(doc.SetString("s", "k", std::string("a\0b", 3)));
  EXPECT_FALSE(doc.SetString("s", "k=x", "v"));
  EXPECT_FALSE(doc.SetString("s", "", "v"));
  EXPECT_FALSE(doc.SetString("s", ";k", "v"));
  EXPECT_FALSE(doc.SetString("s]", "k", "v"));
  EXPECT_FALSE(doc.SetString("", "k", "v"));
  EXPECT_EQ(doc.Serialize(), "");
}

TEST(ProfileDocument, StructValues) {
  ProfileDocument doc;
  const std::uint8_t arr[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_TRUE(doc.SetStruct("screenarray", "array", arr, sizeof arr));
  std::uint8_t back[16] = {};
  EXPECT_TRUE(doc.GetStruct("SCREENARRAY", "Array", back, sizeof back));
  EXPECT_EQ(0, std::memcmp(arr, back, sizeof arr));
  std::uint8_t small[4] = {};
  EXPECT_FALSE(doc.GetStruct("screenarray", "array", small, sizeof small));
  EXPECT_EQ(doc.GetStructBytes("screenarray", "array")->size(), 16u);
}

// Damaged files read as far as they make sense and never crash.
TEST(ProfileDocument, BadInputReadsAsDefaults) {
  struct Case {
    std::string text;
    const char* section;
    const char* key;
    const char* expected;  // null = missing
  };
  const std::string longValue(1 << 20, 'v');
  const Case cases[] = {
      {"\xEF\xBB\xBF[a]\r\nk=1\r\n", "a", "k", "1"},
      {std::string("\xFF\xFE[\0a\0]\0\n\0k\0=\0\xE9\0", 16), "a", "k", "\xC3\xA9"},
      {"[a]\rk=1\r\nj=2\nl=3", "a", "l", "3"},
      {"[a]\rk=1\r\nj=2\nl=3", "a", "j", "2"},
      {"[a]\n[a]\nk=1\n", "a", "k", nullptr},
      {"[a\nk=1\n", "a", "k", "1"},
      {"[a] trailing\nk=1\n", "a", "k", "1"},
      {"[a]\nk=" + longValue + "\n", "a", "k", longValue.c_str()},
      {std::string("[a]\nk=\x01\x02\xFF\n\0\0\0junk\n", 18), "a", "k", "\x01\x02\xFF"},
      {"[a]\nnovalue\nk=1\n", "a", "novalue", nullptr},
      {"[a]\n==\n", "a", "", "="},
      {"", "a", "k", nullptr},
  };
  for (const Case& c : cases) {
    const ProfileDocument doc = ProfileDocument::Parse(c.text);
    const auto v = doc.Find(c.section, c.key);
    if (c.expected) {
      ASSERT_TRUE(v) << c.text.substr(0, 40);
      EXPECT_EQ(*v, c.expected) << c.text.substr(0, 40);
    } else {
      EXPECT_FALSE(v) << c.text.substr(0, 40);
    }
  }
}

TEST(ProfileDocument, ByteOrderMarkIsKeptOnRewrite) {
  ProfileDocument doc = ProfileDocument::Parse("\xEF\xBB\xBF[a]\nk=1\n");
  ASSERT_TRUE(doc.SetString("a", "k", "2"));
  EXPECT_EQ(doc.Serialize(), "\xEF\xBB\xBF[a]\r\nk=2\r\n");
}

}  // namespace
}  // namespace win
