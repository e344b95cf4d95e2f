// Our telnet client against a shell served by socat that asks for every option.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "management/core/telnet_session.h"
#include "win/process.h"

namespace mqt {
namespace {

using namespace telnet;

std::uint16_t freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

class FakeShell {
 public:
  // platform: "tuva" or "kirvan" (the prompt the shell shows)
  explicit FakeShell(const std::string& platform) {
    capture_ = testing::TempDir() + "mqt-telnet-" + std::to_string(getpid()) + "-" + std::to_string(++count_);
    port_ = freePort();
    const std::string exec =
        "EXEC:/bin/bash " + std::string(MQT_TEST_SOURCE_DIR) + "/fake_shell.sh " + capture_ + " " + platform;
    EXPECT_EQ(
        socat_.start("/usr/bin/socat", {"TCP-LISTEN:" + std::to_string(port_) + ",bind=127.0.0.1,reuseaddr", exec}),
        win::ErrorCode{});
  }
  ~FakeShell() {
    (void)socat_.terminate();  // it may have ended already; wait() reaps it either way
    socat_.wait(3000);
    unlink(capture_.c_str());
  }
  // Connects as soon as socat listens.
  int connect(CTelnetSession& s, const std::string& user, const std::string& password, const std::string& prompt) {
    for (int i = 0; i < 100; ++i) {
      const int rc = s.Connect("127.0.0.1", port_, user, password, prompt);
      if (rc == 0 || s.error().find("Connection refused") == std::string::npos) return rc;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return -1;
  }
  std::string captured() const {
    std::ifstream in(capture_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static inline int count_ = 0;
  win::Process socat_;
  std::string capture_;
  std::uint16_t port_ = 0;
};

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

std::size_t occurrences(const std::string& hay, const std::string& needle) {
  std::size_t n = 0;
  for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

TEST(TelnetSession, LogsInAtThePromptAtTheEndAndAnswersEachOptionOnce) {
  FakeShell shell("kirvan");
  CTelnetSession s;
  const auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(shell.connect(s, "root", "wasp", "#"), 0) << s.error();
  // The banner's "#" and the "# not yet" line do not count; no 3 s wait for a partial line.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1500));
  std::vector<std::string> out;
  ASSERT_TRUE(s.RunCommand("echo 2.1.7", out, 5000)) << s.error();
  EXPECT_EQ(out, std::vector<std::string>{"2.1.7"});
  ASSERT_TRUE(s.RunCommand("true", out, 5000)) << s.error();
  EXPECT_TRUE(out.empty());  // silent
  ASSERT_TRUE(s.RunCommand("echo one; echo two", out, 5000));
  EXPECT_EQ(out, (std::vector<std::string>{"one", "two"}));
  s.Close();

  const std::string c = shell.captured();
  for (int opt : {31, 24, 32, 36, 35, 34, 0, 1, 37, 38})
    EXPECT_EQ(occurrences(c, bytes({IAC, WONT, opt})), 1u) << "WONT " << opt;
  EXPECT_EQ(occurrences(c, bytes({IAC, DO, OPT_ECHO})), 1u);
  EXPECT_EQ(occurrences(c, bytes({IAC, DO, OPT_SGA})), 1u);
  EXPECT_EQ(occurrences(c, bytes({IAC, DONT, 24})), 1u);
  EXPECT_EQ(occurrences(c, bytes({IAC, DONT, 31})), 1u);
  EXPECT_EQ(occurrences(c, bytes({IAC, WILL})), 0u);
  EXPECT_NE(c.find("root\r\n"), std::string::npos);
}

TEST(TelnetSession, TuvaPromptAndRefusedLogin) {
  {
    FakeShell shell("tuva");
    CTelnetSession s;
    ASSERT_EQ(shell.connect(s, "root", "wasp", "~ $"), 0) << s.error();
  }
  {
    FakeShell shell("tuva");
    CTelnetSession s;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(shell.connect(s, "root", "nope", "~ $"), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
    EXPECT_FALSE(s.error().empty());
  }
  {
    CTelnetSession s;
    EXPECT_EQ(s.Connect("127.0.0.1", freePort(), "root", "wasp", "#"), -1);
    EXPECT_EQ(s.Login("root", "wasp"), 0);
  }
}

TEST(TelnetSession, NoLoginWithControlCharacters) {
  FakeShell shell("kirvan");
  CTelnetSession s;
  EXPECT_EQ(shell.connect(s, "root\r\nreboot", "wasp", "#"), -1);
  EXPECT_NE(s.error().find("control"), std::string::npos) << s.error();
}

}  // namespace
}  // namespace mqt
