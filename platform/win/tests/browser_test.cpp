// Web pages open through the opener program with the URL as its one argument.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "child_support.h"
#include "win/browser.h"

namespace {

TEST(Browser, UrlReachesTheOpenerAsOneArgument) {
  wintest::TempDir dir;
  const std::string opener = dir / "opener.sh";
  wintest::writeFile(opener, "#!/bin/sh\necho \"$#:$1\" > \"" + (dir / "seen.tmp") + "\" && mv \"" +
                                 (dir / "seen.tmp") + "\" \"" + (dir / "seen") + "\"\n");
  chmod(opener.c_str(), 0755);
  setenv("ZPT_BROWSER", opener.c_str(), 1);
  EXPECT_EQ(win::OpenInBrowser("http://10.1.2.3:8080"), win::ERROR_SUCCESS);
  EXPECT_EQ(wintest::waitReport(dir / "seen"), "1:http://10.1.2.3:8080\n");
  unsetenv("ZPT_BROWSER");
}

TEST(Browser, RefusesWhatIsNotAPlainWebAddress) {
  for (const char* bad : {"file:///etc/passwd", "http://a b", "http://x;rm -rf /", "http://x\n", "javascript:1",
                          "http://x\"y", "", "ftp://x"}) {
    EXPECT_EQ(win::OpenInBrowser(bad), win::ERROR_INVALID_PARAMETER) << bad;
  }
}

}  // namespace
