#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/tool/applet_table.h"
#include "device/tool/applets.h"
#include "device/tool/traits.h"

using namespace mqt;

namespace {

std::string runTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  int rc = toolMain(static_cast<int>(args.size()), argv.data(), "2026.12.19-05:42+0000");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  return out;
}

struct BuildCase {
  ToolBuild build;
  size_t count;
  bool factoryDefault;
};

TEST(AppletTable, EachBuildListsItsAppletsInTableOrder) {
  for (BuildCase c : {BuildCase{ToolBuild::Kirvan, 23, false}, BuildCase{ToolBuild::Tuva, 23, false},
                      BuildCase{ToolBuild::TuvaFactoryDefault, 24, true}}) {
    selectToolBuild(c.build);
    std::vector<std::string> names = appletNames();
    ASSERT_EQ(names.size(), c.count);
    EXPECT_EQ(names.front(), "qlv_arp");
    EXPECT_EQ(names.back(), "get_cb_cam_info");
    EXPECT_EQ(names[5], "xupgrade");
    EXPECT_EQ(names[6], c.factoryDefault ? "xfactorydefault" : "xbootenv");
    std::string out = runTool({"/usr/bin/mqttool"});
    EXPECT_EQ(out.rfind("MQT ver. 1.0.0 (2026.12.19-05:42+0000) multi-call binary\n"
                        "usage : [function] [arguments]...\n\ncurrently defined functions:\nqlv_arp, load_drv, ",
                        0),
              0u)
        << out;
    EXPECT_EQ(out.find("xupgrade, xfactorydefault, xbootenv") != std::string::npos, c.factoryDefault);
  }
  selectToolBuild(ToolBuild::Kirvan);
}

TEST(AppletTable, TheNameAfterTheLastSlashPicksTheAppletAndTheResultIsDropped) {
  selectToolBuild(ToolBuild::Kirvan);
  EXPECT_NE(runTool({"/tmp/xupgrade", "-h"}).find("'xupgrade' usage : \n"), std::string::npos);
  // A failing applet still ends with 0 (checked inside runTool).
  EXPECT_NE(runTool({"get_boot_param"}).find("ERROR ! argc is 1"), std::string::npos);
  // Case matters: an unknown name prints the banner.
  EXPECT_NE(runTool({"XUPGRADE"}).find("multi-call binary"), std::string::npos);
}

TEST(AppletTable, XgpioiTwoCIsTheSameFunctionAsXiTwoC) {
  const Applet* a = appletTable();
  int (*xi2c)(int, char**) = nullptr, (*xgpioi2c)(int, char**) = nullptr;
  for (; a->name; ++a) {
    if (std::string(a->name) == "xi2c") xi2c = a->run;
    if (std::string(a->name) == "xgpioi2c") xgpioi2c = a->run;
  }
  EXPECT_NE(xi2c, nullptr);
  EXPECT_EQ(xi2c, xgpioi2c);
}

TEST(Traits, TheBuildsDifferInTheirNodesOnly) {
  EXPECT_STREQ(traitsOf(ToolBuild::Kirvan).mtd[3], "/dev/mtd3");
  EXPECT_STREQ(traitsOf(ToolBuild::Tuva).mtd[3], "/dev/mtd/3");
  EXPECT_STREQ(traitsOf(ToolBuild::Kirvan).watchdogDevice, "/dev/watchdog");
  EXPECT_STREQ(traitsOf(ToolBuild::TuvaFactoryDefault).watchdogDevice, "/dev/misc/watchdog");
  EXPECT_TRUE(traitsOf(ToolBuild::Kirvan).liveBoardTests);
  EXPECT_FALSE(traitsOf(ToolBuild::Tuva).liveBoardTests);
}

}  // namespace
