// A device tool started on a PC (MQT_ROOT set, no command log named) runs no outside command:
// every applet of every build, under its own name, with stand-ins that record any call.
#include <gtest/gtest.h>

#include <sstream>

#include "sandbox_fixture.h"
#include "testing/commands.h"

using namespace mqttest;

namespace {

// The applet names the build itself lists in its banner.
std::vector<std::string> appletsOf(const std::string& tool) {
  const std::string out = zpt::test::commandOutput("bash -c 'exec -a notanapplet " + tool + "' 2>&1");
  std::vector<std::string> names;
  const auto at = out.find("currently defined functions:\n");
  if (at == std::string::npos) return names;
  std::istringstream list(out.substr(at + 29));
  std::string name;
  while (std::getline(list, name, ',')) {
    name.erase(0, name.find_first_not_of(" \n"));
    name.erase(name.find_last_not_of(" \n") + 1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

class NoCommands : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string why = sandboxUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    char tmpl[] = "/tmp/mqtnocmd.XXXXXX";
    root_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  std::string root_;
};

TEST_P(NoCommands, NoAppletRunsAnOutsideCommandUnderMqtRoot) {
  const std::string tool = toolPath(GetParam());
  const auto applets = appletsOf(tool);
  ASSERT_GE(applets.size(), 23u) << "no applet list from " << tool;
  std::string cmd =
      "MQT_HOST_PIDNS=$(readlink /proc/self/ns/pid) unshare --mount --pid --net --fork --mount-proc bash " +
      std::string(MQT_NO_COMMANDS_SCRIPT) + " " + root_ + " " + tool;
  for (const auto& a : applets) cmd += " " + a;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = readText(root_ + "/result/out");
  EXPECT_EQ(readText(root_ + "/result/calls"), "") << out;
  // The commands the applets wanted are in the log the tool made under MQT_ROOT instead.
  const std::string log = readText(root_ + "/dev/sim/commands.log");
  EXPECT_NE(log.find("umount /mnt/usb"), std::string::npos) << log;
  EXPECT_NE(log.find("insmod"), std::string::npos) << log;
  EXPECT_NE(log.find("<reboot>"), std::string::npos) << log;
  // Every applet ran to its end (none was still running when its time was up).
  for (const auto& a : applets) EXPECT_NE(out.find("== " + a + "\n"), std::string::npos) << a;
  EXPECT_EQ(out.find("rc=137"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Builds, NoCommands, testing::Values("mqttool-kirvan", "mqttool-tuva-fd"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           return n.substr(8) == "kirvan" ? std::string("Kirvan") : std::string("TuvaFactoryDefault");
                         });

}  // namespace
