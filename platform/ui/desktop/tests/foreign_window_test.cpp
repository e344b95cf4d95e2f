// Other programs' windows by title on a private X server, and web addresses handed to the
// opener the setting names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "testing/temp_dir.h"
#include "testing/wait.h"
#include "testing/xvfb.h"
#include "ui/foreign_window.h"
#include "ui/url_open.h"
#include "win/registry.h"
#include "x_client.h"

namespace ui {
namespace {

class ForeignWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.started()) GTEST_SKIP() << "no Xvfb";
    saved_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", x_.display().c_str(), 1);
    client_ = std::make_unique<test::XClient>();
    ASSERT_TRUE(client_->ok());
  }
  void TearDown() override {
    client_.reset();
    if (saved_.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", saved_.c_str(), 1);
  }

  zpt::test::XvfbDisplay x_{1024, 768};
  std::string saved_;
  std::unique_ptr<test::XClient> client_;  // "another program"
};

TEST_F(ForeignWindows, FoundByExactTitleRaisedAndCentred) {
  test::XClient& c = *client_;
  c.Make("Recording Control (old)", 10, 10, 100, 100, true);
  const std::uint32_t mixer = c.Make("Recording Control", 20, 30, 300, 200, true);
  const std::uint32_t viewer = c.Make("QMX Viewer", 0, 0, 200, 100, false);  // minimised: not mapped
  EXPECT_EQ(FindForeignWindow("Recording Control"), mixer);
  EXPECT_EQ(FindForeignWindow("QMX Viewer"), viewer);
  EXPECT_EQ(FindForeignWindow("Recording"), 0u);
  EXPECT_EQ(FindForeignWindow(""), 0u);

  ASSERT_TRUE(CentreForeignWindow(mixer, 100, 50, 800, 600));
  EXPECT_EQ(c.Geometry(mixer).x, 100 + (800 - 300) / 2);
  EXPECT_EQ(c.Geometry(mixer).y, 50 + (600 - 200) / 2);

  EXPECT_FALSE(c.Geometry(viewer).viewable);
  ASSERT_TRUE(RaiseForeignWindow(viewer));
  EXPECT_TRUE(zpt::test::waitUntil([&] { return c.Geometry(viewer).viewable; }, 2000));
  EXPECT_EQ(c.Geometry(viewer).x, 0);  // not moved

  c.Destroy(mixer);
  EXPECT_FALSE(RaiseForeignWindow(mixer));  // gone: a failure, not the end of the program
  EXPECT_FALSE(CentreForeignWindow(mixer, 0, 0, 10, 10));
  EXPECT_EQ(FindForeignWindow("Recording Control"), 0u);
}

TEST(ForeignWindowsWithoutDisplay, NothingIsFound) {
  const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  setenv("DISPLAY", ":999999", 1);
  EXPECT_EQ(FindForeignWindow("QMX Viewer"), 0u);
  EXPECT_FALSE(RaiseForeignWindow(12345));
  if (saved.empty()) unsetenv("DISPLAY");
  else setenv("DISPLAY", saved.c_str(), 1);
}

TEST(UrlOpen, TheOpenerGetsTheAddressAsItsOneArgument) {
  zpt::test::TempDir dir("urlopen");
  setenv("ZPT_REGISTRY_FILE", (dir.path() + "/registry").c_str(), 1);
  const std::string out = dir.path() + "/args";
  const std::string opener = dir.path() + "/opener";
  {
    std::ofstream f(opener);
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > " << out << ".tmp\nmv " << out << ".tmp " << out
      << "\n";
  }
  chmod(opener.c_str(), 0755);
  win::Registry reg;
  EXPECT_EQ(UrlOpener(), "/usr/bin/xdg-open");
  ASSERT_EQ(reg.SetString(win::RegRoot::CurrentUser, kDesktopSettingsKey, "UrlOpener", opener), win::RegStatus::Ok);
  EXPECT_EQ(UrlOpener(), opener);
  ASSERT_EQ(OpenUrl("http://[fe80::1]/"), win::ERROR_SUCCESS);
  ASSERT_TRUE(zpt::test::waitUntil([&] { return std::ifstream(out).good(); }, 5000));
  std::stringstream got;
  got << std::ifstream(out).rdbuf();
  EXPECT_EQ(got.str(), "[http://[fe80::1]/]");
  for (const char* bad : {"file:///etc/passwd", "http://a b/", "-e http://x/", "http://x/\n", ""})
    EXPECT_EQ(OpenUrl(bad), win::ERROR_INVALID_PARAMETER) << bad;
  ASSERT_EQ(reg.SetString(win::RegRoot::CurrentUser, kDesktopSettingsKey, "UrlOpener", dir.path() + "/none"),
            win::RegStatus::Ok);
  EXPECT_EQ(OpenUrl("http://camera/"), win::ERROR_FILE_NOT_FOUND);
  unsetenv("ZPT_REGISTRY_FILE");
}

}  // namespace
}  // namespace ui
