#include <gtest/gtest.h>

#include <fcntl.h>

#include "child_support.h"
#include "win/process.h"

namespace {

using namespace win;
using wintest::TempDir;
using wintest::waitReport;

TEST(Process, ExitCodeAfterWait) {
  Process p;
  ASSERT_EQ(p.start(wintest::helperPath(), {"exit", "42"}), ERROR_SUCCESS);
  EXPECT_GT(p.pid(), 0);
  EXPECT_EQ(p.wait(10000), WAIT_OBJECT_0);
  EXPECT_FALSE(p.running());
  EXPECT_EQ(p.exitCode(), 42u);
  EXPECT_EQ(p.wait(0), WAIT_OBJECT_0);  // stays signalled
}

TEST(Process, WaitTimesOutThenTerminate) {
  Process p;
  ASSERT_EQ(p.start(wintest::helperPath(), {"sleep"}), ERROR_SUCCESS);
  EXPECT_EQ(p.wait(50), WAIT_TIMEOUT);
  EXPECT_TRUE(p.running());
  EXPECT_EQ(p.exitCode(), STILL_ACTIVE);
  EXPECT_EQ(p.terminate(), ERROR_SUCCESS);
  EXPECT_EQ(p.wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(p.exitCode(), 128u + 9u);
}

TEST(Process, ArgumentsReachTheProgramVerbatimWithoutAShell) {
  TempDir tmp;
  const std::vector<std::string> args = {"two words", "$(touch " + (tmp / "pwned") + ")", "a;b|c", "", "\\x\""};
  std::vector<std::string> argv = {"args", tmp / "r"};
  argv.insert(argv.end(), args.begin(), args.end());
  Process p;
  ASSERT_EQ(p.start(wintest::helperPath(), argv), ERROR_SUCCESS);
  ASSERT_EQ(p.wait(10000), WAIT_OBJECT_0);
  std::string expected;
  for (const std::string& a : args) expected += a + "\n";
  EXPECT_EQ(waitReport(tmp / "r"), expected);
  EXPECT_FALSE(std::filesystem::exists(tmp / "pwned"));
}

TEST(Process, DescriptorsAreNotInherited) {
  TempDir tmp;
  // A descriptor without close-on-exec, as a careless library would leave it.
  int leak = open("/dev/null", O_RDONLY);
  ASSERT_GE(leak, 0);
  Process p;
  ASSERT_EQ(p.start(wintest::helperPath(), {"fds", tmp / "r"}), ERROR_SUCCESS);
  ASSERT_EQ(p.wait(10000), WAIT_OBJECT_0);
  close(leak);
  EXPECT_EQ(waitReport(tmp / "r"), "0");
}

TEST(Process, ExeNameAndWindowsSeparatorsFollowTheModuleRule) {
  std::string windowsForm = wintest::helperPath() + ".exe";
  for (char& c : windowsForm) {
    if (c == '/') c = '\\';
  }
  windowsForm[0] = '/';  // still absolute
  Process p;
  ASSERT_EQ(p.start(windowsForm, {"exit", "5"}), ERROR_SUCCESS);
  ASSERT_EQ(p.wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(p.exitCode(), 5u);
}

TEST(Process, CapturedOutputOfAHiddenCommand) {
  Process p;
  StartOptions options;
  options.captureOutput = true;
  ASSERT_EQ(p.start(wintest::helperPath(), {"print", "one", "two"}, options), ERROR_SUCCESS);
  ASSERT_GE(p.outputFd(), 0);
  std::string output;
  char buf[8192];
  ssize_t n;
  while ((n = read(p.outputFd(), buf, sizeof buf)) > 0) output.append(buf, static_cast<size_t>(n));
  ASSERT_EQ(p.wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(output, "one\ntwo\nerr\n");
  EXPECT_EQ(p.exitCode(), 0u);  // standard input was /dev/null
  p.close();
  EXPECT_EQ(p.outputFd(), -1);
}

TEST(Process, StartErrors) {
  TempDir tmp;
  wintest::writeFile(tmp / "not-executable", "#!/bin/sh\n");
  struct Case {
    std::string program;
    ErrorCode error;
  } cases[] = {
      {tmp / "missing", ERROR_FILE_NOT_FOUND},
      {"win_child_helper", ERROR_INVALID_PARAMETER},  // no search path
      {tmp.path(), ERROR_ACCESS_DENIED},
      {tmp / "not-executable", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    Process p;
    EXPECT_EQ(p.start(c.program), c.error) << c.program;
    EXPECT_FALSE(p.isStarted());
    EXPECT_EQ(p.wait(0), WAIT_FAILED);
  }
}

}  // namespace
