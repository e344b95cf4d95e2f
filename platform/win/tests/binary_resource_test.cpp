// Resources put into this test program at build time (see platform/win/tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "child_support.h"
#include "win/binary_resource.h"

namespace {

TEST(BinaryResource, FoundByTypeInAnyCaseAndIdAndWrittenByteForByte) {
  std::span<const std::uint8_t> bytes;
  ASSERT_TRUE(win::FindBinaryResource("firmware", 901, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "firmware bytes\n");
  ASSERT_TRUE(win::FindBinaryResource("FIRMWARE", 902, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(win::FindBinaryResource("FIRMWARE", 903, bytes));
  EXPECT_FALSE(win::FindBinaryResource("BITMAP", 901, bytes));

  wintest::TempDir dir;
  wintest::writeFile(dir / "tool", "an older and much longer content that must go");
  ASSERT_EQ(win::ExtractBinaryResource("FIRMWARE", 901, dir / "tool"), 1);
  std::ifstream in(dir / "tool", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "firmware bytes\n");
  struct stat st {};
  ASSERT_EQ(stat((dir / "tool").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_EQ(win::ExtractBinaryResource("FIRMWARE", 903, dir / "missing"), 0);
  EXPECT_EQ(win::ExtractBinaryResource("FIRMWARE", 901, dir / "no/such/folder/tool"), 0);
}

}  // namespace
