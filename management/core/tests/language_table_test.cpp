// The language table: a file with only key 26 changes only the Apply text.
#include <gtest/gtest.h>

#include <fstream>

#include "management/core/language_table.h"
#include "win/profile_store.h"

namespace mqt {
namespace {

TEST(LanguageTable, OnlyTheKeysOfTheFileChange) {
  const std::string path = testing::TempDir() + "MQTManagementLanguage.ini";
  std::ofstream(path, std::ios::binary) << "[Language]\r\n26=Anwenden\r\n";
  win::ClearProfileCache();
  CreateLanguageTable(path);
  EXPECT_EQ(LangText(26), "Anwenden");
  EXPECT_EQ(LangText(3), "Discovery");
  EXPECT_EQ(LangText(62), "IP setting");
  EXPECT_EQ(GetLangText(27, "x"), "x");
  DestroyLanguageTable();
  EXPECT_EQ(LangText(26), "Apply");
  CreateLanguageTable(path + ".absent");
  EXPECT_EQ(LangText(26), "Apply");
  DestroyLanguageTable();
}

}  // namespace
}  // namespace mqt
