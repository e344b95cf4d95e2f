#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "codec/library_version.h"

namespace codec {
namespace {

// The numbers are those of the library the system's pkg-config knows, and the path its file.
TEST(LibraryVersion, IsTheLoadedLibavcodecsOwn) {
  const LibraryVersion v = CodecLibraryVersion();
  std::string want;
  if (FILE* p = popen("pkg-config --modversion libavcodec", "r")) {
    char buf[64] = {};
    if (fgets(buf, sizeof buf, p)) want = buf;
    pclose(p);
  }
  while (!want.empty() && (want.back() == '\n' || want.back() == ' ')) want.pop_back();
  if (want.empty()) GTEST_SKIP() << "pkg-config does not know libavcodec";
  EXPECT_EQ(v.text, want);
  EXPECT_NE(v.path.find("libavcodec.so"), std::string::npos) << v.path;
}

}  // namespace
}  // namespace codec
