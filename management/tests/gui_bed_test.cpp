// MQTManagement itself under Xvfb in the bed's PC namespace: the roads through its window,
// and ImageMagick finding the red, yellow and green cells a person sees.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bed_fixture.h"

namespace {

using mqtbed::Bed;
namespace fs = std::filesystem;

// Xvfb on a display number it picks itself (-displayfd), in the PC namespace: the X
// library reaches it there by its abstract socket too.
class Xvfb {
 public:
  explicit Xvfb(const std::string& ns) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("ip", "ip", "netns", "exec", ns.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The number, then its line end in a second write: read up to the line end, since a pipe
    // closed in between makes the server give up.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Pixels of one exact colour in a PNG, counted by ImageMagick.
long pixelsOf(const std::string& png, const std::string& hex) {
  const std::string cmd = "convert " + png + " -format %c histogram:info:- 2>/dev/null | grep -i '#" + hex +
                          " ' | sed 's/:.*//' | tr -d ' '";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[64] = {};
  const bool got = fgets(buf, sizeof buf, p) != nullptr;
  pclose(p);
  return got ? std::atol(buf) : 0;
}

TEST(BedWindow, DiscoveryApplyIpSettingAndFactoryDefaultShowRedYellowGreen) {
  Bed bed({"--devices", "3", "--platform", "KIRVAN", "--ack", "1:auth"});
  if (!bed.ok()) GTEST_SKIP() << bed.why();
  Xvfb x(bed.pcNamespace());
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
  const std::string folder = bed.dir() + "/program";
  fs::create_directories(folder);
  std::ofstream(folder + "/MQTManagement.ini")
      << "[COMMON]\r\nUPDATE_ENABLE=1\r\n[IP_SETTING]\r\nIP_SETTING_TYPE=0\r\nIP_SETTING_START_IP=10.210.1.60\r\n"
         "IP_SETTING_END_IP=10.210.1.254\r\nIP_SETTING_SUBNETMASK=255.255.0.0\r\nIP_SETTING_GATEWAY=10.210.0.1\r\n"
         "IP_SETTING_DEFAULT_DNS=10.210.0.1\r\n";
  const std::string mid = bed.dir() + "/mid.png", end = bed.dir() + "/end.png";
  // The X11 keyboard library reads past a string's end that strict string checks catch; as
  // for the other windowed programs under Xvfb, the checks stay off for it.
  const std::string env = "env DISPLAY=" + x.display() +
                          " QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1"
                          " LSAN_OPTIONS=suppressions=" +
                          std::string(MQT_TEST_SOURCE_DIR) + "/lsan.supp ";
  const std::string cmd = "timeout 200 ip netns exec " + bed.pcNamespace() + " " + env + mqtbed::programDir() +
                          "/MQTManagement --folder " + folder +
                          " --type KIRVAN --do discover --do sort:2 --do check:0 --do ipsetting --do select:1"
                          " --do apply:10.210.1.99 --do uncheck:0 --do check:2 --do firmware --do '&factory'"
                          " --do '&wait:300' --do screenshot:" +
                          mid + " --report --screenshot " + end + " 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
  }
  EXPECT_NE(out.find("row=0 mac=00:1A:2B:10:00:00 ip=10.210.1.60 web=80 state=\"IP address has changed.\" "
                     "state_bg=00FF00"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("row=1 mac=00:1A:2B:10:00:01 ip=10.210.1.11 web=80 state=\"Invalid Athentication"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("row=2 mac=00:1A:2B:10:00:02 ip=10.210.9.12 web=80 state=\"factorydefault complete.\""),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("box=\"FactoryDefault complete.\""), std::string::npos) << out;
  // A person sees the three colours (Windows colour references 0x00BBGGRR as RGB here).
  EXPECT_GT(pixelsOf(mid, "FF0000"), 500) << "red";
  EXPECT_GT(pixelsOf(mid, "FFFF00"), 500) << "yellow";
  EXPECT_GT(pixelsOf(mid, "00FF00"), 500) << "green";
  EXPECT_GT(pixelsOf(end, "00FF00"), 1000) << "green at the end";
}

// The update road and the file form of the IP setting through the window.
TEST(BedWindow, UpdateFromTheFirmwarePanelAndIpSettingFromAFile) {
  Bed bed({"--devices", "2", "--platform", "TUVA"});
  if (!bed.ok()) GTEST_SKIP() << bed.why();
  Xvfb x(bed.pcNamespace());
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
  const std::string folder = bed.dir() + "/program";
  fs::create_directories(folder);
  std::ofstream(folder + "/MQTManagement.ini") << "[COMMON]\r\nUPDATE_ENABLE=1\r\n";
  const std::string file = bed.dir() + "/assign.txt";
  std::ofstream(file) << bed.devices()[1].mac << " STATIC 10.210.1.70 255.255.0.0 10.210.0.1 10.210.0.1\n";
  const std::string pkg = bed.dir() + "/fw.bin";
  ASSERT_EQ(std::system((mqtbed::programDir() + "/mqtbed-package --out " + pkg + " --version 4.0.1").c_str()), 0);
  const std::string env = "env DISPLAY=" + x.display() +
                          " QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1"
                          " LSAN_OPTIONS=suppressions=" +
                          std::string(MQT_TEST_SOURCE_DIR) + "/lsan.supp ";
  const std::string cmd = "timeout 200 ip netns exec " + bed.pcNamespace() + " " + env + mqtbed::programDir() +
                          "/MQTManagement --folder " + folder + " --type TUVA --package " + pkg +
                          " --version 4.0.1 --ip-file " + file +
                          " --do discover --do sort:2 --do check-all --do ipsetting --do uncheck:1 --do firmware"
                          " --do update --report 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
  }
  EXPECT_NE(out.find("row=0 mac=00:1A:2B:10:00:00 ip=10.210.1.10 web=80 state=\"update complete.\""), std::string::npos)
      << out;
  EXPECT_NE(out.find("row=1 mac=00:1A:2B:10:00:01 ip=10.210.1.70 web=80 state=\"IP address has changed.\""),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("box=\"Update complete.\""), std::string::npos) << out;
  EXPECT_EQ(bed.deviceFile(0, "/usr/version"), "4.0.1\n");
}

}  // namespace
