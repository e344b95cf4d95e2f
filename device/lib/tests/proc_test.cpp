#include "device/lib/cutil_proc.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "device/lib/cudpdebug.h"
#include "device/platform/command_runner.h"
#include "local_net.h"
#include "scratch_root.h"

namespace {

// Real child processes that appear under the scratch root's "/proc" with the given command line.
struct Children {
  const ScratchRoot& root;
  std::vector<pid_t> pids;
  explicit Children(const ScratchRoot& r) : root(r) {}
  pid_t spawn(const std::string& cmdline) {
    pid_t pid = fork();
    if (pid == 0) {
      execlp("sleep", "sleep", "30", nullptr);
      _exit(127);
    }
    std::string text = cmdline;
    text.push_back('\0');
    text += "-d";
    text.push_back('\0');
    root.write("/proc/" + std::to_string(pid) + "/cmdline", text);
    pids.push_back(pid);
    return pid;
  }
  // The signal that ended the child, 0 while it still runs.
  int endedBy(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 200; ++i) {
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
      usleep(10000);
    }
    return 0;
  }
  ~Children() {
    for (pid_t p : pids) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, WNOHANG);
    }
  }
};

TEST(Processes, FindAndSignalByCommandLine) {
  ScratchRoot root;
  Children kids(root);
  pid_t webs = kids.spawn("/bin/webs");
  EXPECT_EQ(CUTIL_IsProc("/bin/web", 0), 1);
  EXPECT_EQ(CUTIL_IsProc("/bin/websx", 0), 0);
  EXPECT_EQ(CUTIL_KillProc("/bin/webs", SIGTERM), 0);
  EXPECT_EQ(kids.endedBy(webs), SIGTERM);
  std::filesystem::remove_all(root.host("/proc"));
  EXPECT_EQ(CUTIL_IsProc("/bin/web", 0), -1);
}

TEST(Processes, ListFileSignalsTheFirstSixteenNames) {
  ScratchRoot root;
  Children kids(root);
  std::string list;
  for (int i = 1; i <= 20; ++i) list += "/bin/d" + std::to_string(i) + "x\r\n";
  list += std::string(40, 'y') + "\n";
  root.write("/etc/list", list);
  pid_t second = kids.spawn("/bin/d2x");
  pid_t seventeenth = kids.spawn("/bin/d17x");
  EXPECT_EQ(CUTIL_KillProcAll("/etc/list", SIGUSR1), 0);
  EXPECT_EQ(kids.endedBy(second), SIGUSR1);
  usleep(50000);
  int status;
  EXPECT_EQ(waitpid(seventeenth, &status, WNOHANG), 0);  // still running
  EXPECT_EQ(CUTIL_KillProcAll("/etc/nolist", SIGUSR1), -1);
}

TEST(Processes, RebootStopsDaemonsThenRunsTheCommands) {
  ScratchRoot root;
  Children kids(root);
  pid_t hard = kids.spawn("/bin/streamer");
  pid_t soft = kids.spawn("/bin/recorder");
  root.write("/etc/killList", "/bin/streamer\n");
  root.write("/etc/termList", "/bin/recorder\n");
  devplat::CommandRecorder rec;
  devplat::setCommandRunner(&rec);
  CUTIL_Reboot();
  devplat::setCommandRunner(nullptr);
  EXPECT_EQ(kids.endedBy(hard), SIGKILL);
  EXPECT_EQ(kids.endedBy(soft), SIGTERM);
  EXPECT_EQ(rec.commands(), (std::vector<std::string>{"umount /mnt/sd/", "umount /mnt/usb/", "ifconfig rausb0 down",
                                                      "rmmod rt73", "/sbin/reboot"}));
  EXPECT_TRUE(rec.rebootAwaited());
}

TEST(Utilities, PidFilesPipesNumbersSizes) {
  ScratchRoot root;
  EXPECT_EQ(CUTIL_WritePidFile("/var/run.pid"), 1);
  EXPECT_EQ(CUTIL_ReadPidFile("/var/run.pid"), getpid());
  EXPECT_EQ(CUTIL_ReadPidFile("/var/none.pid"), -1);
  EXPECT_EQ(CUTIL_WritePidFile("/nodir/x.pid"), 0);
  EXPECT_EQ(CUTIL_GetFileSize("/var/run.pid"), static_cast<long long>(std::to_string(getpid()).size() + 1));
  EXPECT_EQ(CUTIL_GetFileSize("/var/none"), 0);
  struct {
    const char* t;
    int r;
  } nums[] = {{"123", 123}, {"", 0}, {"12a", -1}, {"-1", -1}, {" 1", -1}, {"99999999999", -1}};
  for (auto& n : nums) EXPECT_EQ(CUTIL_AtoiStrict(n.t), n.r) << n.t;
  EXPECT_EQ(CUTIL_AtoiStrict(nullptr), -1);

  int rd = -1, wr = -1;
  int pid = CUTIL_ForkPipes(&rd, &wr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    char c;
    if (read(rd, &c, 1) == 1) c = static_cast<char>(c + 1), (void)!write(wr, &c, 1);
    _exit(0);
  }
  char c = 'a';
  ASSERT_EQ(write(wr, &c, 1), 1);
  ASSERT_EQ(read(rd, &c, 1), 1);
  EXPECT_EQ(c, 'b');
  waitpid(pid, nullptr, 0);
  close(rd);
  close(wr);
}

TEST(Utilities, InterfaceAddress) {
  char out[INET_ADDRSTRLEN] = "";
  ASSERT_EQ(CUTIL_GetIfAddr("lo", "IPV4", out, sizeof out), 0);
  EXPECT_EQ(std::string(out).rfind("127.", 0), 0u) << out;
  EXPECT_EQ(CUTIL_GetIfAddr("lo", "IPV4NETMASK", out, sizeof out), 0);
  EXPECT_STREQ(out, "255.0.0.0");
  EXPECT_EQ(CUTIL_GetIfAddr("lo", "IPV4", out, 4), -1);
}

TEST(UdpDebug, TagIsTextAndLinesFitADatagram) {
  unsigned short port = 0;
  int rx = bindLoopbackUdp(port);
  int big = 1 << 20;
  setsockopt(rx, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
  auto d = std::make_unique<CUDPDEBUG>();
  ASSERT_EQ(CUDPDEBUG_Init(d.get(), 1, "127.0.0.1", port, "cam%s%n"), 0);
  EXPECT_EQ(d->printf(d.get(), "x=%d", 5), 13);
  std::vector<char> buf(70000);
  ASSERT_EQ(recv(rx, buf.data(), buf.size(), 0), 13);
  EXPECT_EQ(std::string(buf.data(), 13), "[cam%s%n] x=5");
  std::string longText(70000, 'z');
  EXPECT_EQ(CUDPDEBUG_Printf(d.get(), "%s", longText.c_str()), CUDPDEBUG_MAX_DATAGRAM);
  EXPECT_EQ(recv(rx, buf.data(), buf.size(), 0), CUDPDEBUG_MAX_DATAGRAM);
  CUDPDEBUG_Deinit(d.get());
  EXPECT_EQ(CUDPDEBUG_Init(d.get(), 0, "127.0.0.1", 1, ""), 0);
  EXPECT_EQ(CUDPDEBUG_Printf(d.get(), "nothing"), 0);
  EXPECT_EQ(CUDPDEBUG_Init(d.get(), 1, "not-an-ip", 1, ""), -1);
  close(rx);
}

}  // namespace
