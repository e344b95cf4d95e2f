// Every road of the management tool on the device bed: mqtjob (the tool's core without windows)
// in the bed's PC namespace against busybox devices with telnetd, pyftpdlib and topqdev.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bed_fixture.h"
#include "management/core/telnet_session.h"

namespace {

using mqtbed::Bed;
using mqtbed::RunResult;
namespace fs = std::filesystem;

#define NEED_BED(bed) \
  if (!(bed).ok()) GTEST_SKIP() << (bed).why()

std::string statusOf(const RunResult& r, const std::string& mac) {
  std::string last;
  for (const auto& l : r.lines("status mac=" + mac)) last = l;
  return last;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string makePackage(const Bed& bed, const std::string& name, const std::string& version,
                        const std::string& etc = "", int kernelBytes = 100000) {
  const std::string out = bed.dir() + "/" + name;
  std::string cmd = mqtbed::programDir() + "/mqtbed-package --out " + out + " --version " + version +
                    " --kernel-bytes " + std::to_string(kernelBytes);
  if (!etc.empty()) cmd += " --etc " + etc;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return out;
}

// The images of a version-1 package, as the partitions must hold them.
std::vector<std::string> imagesOf(const std::string& package) {
  std::ifstream in(package, std::ios::binary);
  const std::string p(std::istreambuf_iterator<char>(in), {});
  auto le = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(p[at]) | static_cast<unsigned char>(p[at + 1]) << 8 |
                                    static_cast<unsigned char>(p[at + 2]) << 16 |
                                    static_cast<unsigned char>(p[at + 3]) << 24);
  };
  const std::size_t s1 = le(8), s2 = le(12);
  return {p.substr(20, s1), p.substr(20 + s1, s2), p.substr(20 + s1 + s2)};
}

void expectPartitionsHold(const Bed& bed, int device, const std::string& package) {
  const auto images = imagesOf(package);
  for (int i = 0; i < 3; ++i) {
    std::ifstream in(bed.devices()[device].root + "/dev/sim/mtd" + std::to_string(i + 1), std::ios::binary);
    const std::string part(std::istreambuf_iterator<char>(in), {});
    ASSERT_GE(part.size(), images[i].size());
    EXPECT_TRUE(part.compare(0, images[i].size(), images[i]) == 0) << "partition " << i + 1 << " differs";
    EXPECT_EQ(part.find_first_not_of('\xff', images[i].size()), std::string::npos) << "partition " << i + 1;
  }
}

TEST(BedDiscovery, OneDeviceWithItsPorts) {
  Bed bed({"--devices", "1", "--platform", "KIRVAN", "--only-discovery"});
  NEED_BED(bed);
  const RunResult r = bed.run("mqtjob", {"--discover"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "device mac=00:1A:2B:10:00:00 ip=10.210.1.10 web=80\n")) << r.out;
  EXPECT_TRUE(has(r.out, "found=1\n")) << r.out;
}

TEST(BedDiscovery, TwoHundredDevicesInOnePass) {
  Bed bed({"--devices", "200", "--platform", "TUVA", "--only-discovery"});
  NEED_BED(bed);
  const RunResult r = bed.run("mqtjob", {"--discover"});
  EXPECT_TRUE(has(r.out, "found=200\n")) << r.out;
  EXPECT_TRUE(has(r.out, "device mac=00:1A:2B:10:00:C7 ip=10.210.1.209 web=80\n"));
}

TEST(BedApply, OneDeviceMovesRefusalsAndSilenceFail) {
  Bed bed({"--devices", "3", "--platform", "KIRVAN", "--only-discovery", "--ack", "2:none"});
  NEED_BED(bed);
  const RunResult moved = bed.run("mqtjob", {"--apply", bed.devices()[0].mac, "--ip", "10.210.1.100", "--netmask",
                                             "255.255.0.0", "--gateway", "10.210.0.1", "--dns", "10.210.0.53"});
  EXPECT_EQ(moved.status, 0) << moved.out;
  EXPECT_TRUE(has(moved.out, "ack=0\n")) << moved.out;
  EXPECT_TRUE(has(moved.out, "device mac=00:1A:2B:10:00:00 ip=10.210.1.100")) << moved.out;
  EXPECT_TRUE(has(statusOf(moved, bed.devices()[0].mac), "IP address has changed.")) << moved.out;
  const std::string conf = bed.deviceFile(0, "/etc/network/network.conf");
  EXPECT_TRUE(has(conf, "IP=10.210.1.100\n")) << conf;
  EXPECT_TRUE(has(conf, "NAMESERVER=10.210.0.53\n")) << conf;
  EXPECT_TRUE(has(bed.inDevice(0, "ip -4 addr show dev eth0").out, "inet 10.210.1.100/16"));

  const RunResult refused =
      bed.run("mqtjob", {"--apply", bed.devices()[1].mac, "--ip", "10.210.1.101", "--password", "nope"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(has(refused.out, "ack=2\n")) << refused.out;
  EXPECT_TRUE(has(statusOf(refused, bed.devices()[1].mac), "code=2 text=\"Invalid Athentication")) << refused.out;
  EXPECT_TRUE(has(bed.deviceFile(1, "/etc/network/network.conf"), "IP=10.210.1.11\n"));

  const RunResult silent = bed.run("mqtjob", {"--apply", bed.devices()[2].mac, "--ip", "10.210.1.102"});
  EXPECT_EQ(silent.status, 1);
  EXPECT_TRUE(has(silent.out, "ack=none\n")) << silent.out;
}

TEST(BedIpJobs, RangeInMacOrderAndFileLinesAsWritten) {
  Bed bed({"--devices", "3", "--platform", "TUVA", "--only-discovery"});
  NEED_BED(bed);
  const RunResult range = bed.run("mqtjob", {"--ip-range", "10.210.1.50", "--netmask", "255.255.0.0", "--gateway",
                                             "10.210.0.1", "--dns", "10.210.0.1"});
  EXPECT_EQ(range.status, 0) << range.out;
  EXPECT_TRUE(has(range.out, "done completed=3 failed=0")) << range.out;
  for (int i = 0; i < 3; ++i) {
    const std::string ip = "10.210.1." + std::to_string(50 + i);
    EXPECT_TRUE(has(bed.deviceFile(i, "/etc/network/network.conf"), "IP=" + ip + "\n")) << i;
    EXPECT_TRUE(has(bed.inDevice(i, "ip -4 addr show dev eth0").out, "inet " + ip + "/16")) << i;
  }
  const std::string file = bed.dir() + "/assign.txt";
  std::ofstream(file) << "# MAC TYPE IP NETMASK GATEWAY DNS\n"
                      << bed.devices()[0].mac << " static 10.210.1.60 255.255.0.0 10.210.0.1 10.210.0.1\n"
                      << "00:1a:2b:10:00:01 STATIC 10.210.1.61 255.255.0.0 10.210.0.1 10.210.0.1\n"
                      << bed.devices()[2].mac << " STATIC 300.1.1.1 255.255.0.0 10.210.0.1 10.210.0.1\n";
  const RunResult filed = bed.run("mqtjob", {"--ip-file", file});
  EXPECT_EQ(filed.status, 0) << filed.out;
  EXPECT_TRUE(has(filed.out, "done completed=1 failed=0")) << filed.out;
  EXPECT_TRUE(has(bed.deviceFile(0, "/etc/network/network.conf"), "IP=10.210.1.60\n"));
  EXPECT_TRUE(has(bed.deviceFile(1, "/etc/network/network.conf"), "IP=10.210.1.51\n"));
  EXPECT_TRUE(has(bed.deviceFile(2, "/etc/network/network.conf"), "IP=10.210.1.52\n"));
}

TEST(BedUpdate, KeepsTheSettingsAndChecksTheVersion) {
  Bed bed({"--devices", "1", "--platform", "KIRVAN"});
  NEED_BED(bed);
  const std::string pkg = makePackage(bed, "fw.bin", "2.0.1");
  const RunResult r =
      bed.run("mqtjob", {"--update", "--package", pkg, "--type", "KIRVAN", "--version", "2.0.1", "--limit", "90"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(statusOf(r, bed.devices()[0].mac), "code=100 text=\"update complete.\"")) << r.out;
  EXPECT_TRUE(has(r.out, "done completed=1 failed=0")) << r.out;
  expectPartitionsHold(bed, 0, pkg);
  EXPECT_TRUE(has(bed.deviceFile(0, "/etc/system.conf"), "name=cam0")) << bed.deviceFile(0, "/etc/system.conf");
  EXPECT_TRUE(has(bed.deviceFile(0, "/etc/network/network.conf"), "IP=10.210.1.10\n"));
  EXPECT_EQ(bed.deviceFile(0, "/usr/version"), "2.0.1\n");
}

TEST(BedUpdate, FactorySettingsAfterTheUpdateAtTheNewAddress) {
  // The firmware's /etc gives the device another address; the after-work must follow it.
  fs::path etc = fs::temp_directory_path() / ("mqt-new-etc-" + std::to_string(getpid()));
  fs::create_directories(etc / "network");
  std::ofstream(etc / "network/network.conf")
      << "BOOTPROTO=static\nIP=10.210.3.10\nNETMASK=255.255.0.0\nGATEWAY=10.210.0.1\nNAMESERVER=10.210.0.1\n";
  std::ofstream(etc / "system.conf") << "name=new\n";
  Bed bed({"--devices", "1", "--platform", "TUVA", "--new-etc", etc.string()});
  fs::remove_all(etc);
  NEED_BED(bed);
  const std::string pkg = makePackage(bed, "fw.bin", "3.1.4");
  const RunResult r = bed.run(
      "mqtjob", {"--update", "--package", pkg, "--type", "TUVA", "--version", "3.1.4", "--factory", "--limit", "90"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "device mac=00:1A:2B:10:00:00 ip=10.210.3.10")) << r.out;
  EXPECT_TRUE(has(statusOf(r, bed.devices()[0].mac), "code=100")) << r.out;
  expectPartitionsHold(bed, 0, pkg);
  // xfactorydefault ran at the new address: the factory files of the list are in place.
  EXPECT_TRUE(has(bed.deviceFile(0, "/etc/system.conf"), "name=factory")) << bed.deviceFile(0, "/etc/system.conf");
}

TEST(BedUpdate, RefusedPackageWrongPasswordAndOneOfTwoFailingAreNeverComplete) {
  Bed bed({"--devices", "2", "--platform", "KIRVAN"});
  NEED_BED(bed);
  const std::string bad = bed.dir() + "/bad.bin";
  std::ofstream(bad) << "MQTV\x07\x00\x00\x00 not a package";
  RunResult r = bed.run("mqtjob", {"--update", "--package", bad, "--type", "KIRVAN", "--limit", "20"});
  EXPECT_EQ(r.status, 1) << r.out;
  for (const auto& d : bed.devices()) EXPECT_TRUE(has(statusOf(r, d.mac), "UPGRADE_FAIL")) << r.out;
  EXPECT_TRUE(has(r.out, "done completed=0 failed=2"));

  r = bed.run("mqtjob", {"--update", "--package", bad, "--type", "KIRVAN", "--password", "nope", "--limit", "20"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(statusOf(r, bed.devices()[0].mac), "UPLOAD_TOOL -2")) << r.out;

  // The second device loses its FTP server: the first is upgraded, the job is not complete.
  bed.inDevice(1, "chroot " + bed.devices()[1].root + " /bin/killall ucftpd");
  const std::string pkg = makePackage(bed, "fw.bin", "2.0.2");
  r = bed.run("mqtjob", {"--update", "--package", pkg, "--type", "KIRVAN", "--limit", "90"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_TRUE(has(statusOf(r, bed.devices()[0].mac), "code=100")) << r.out;
  EXPECT_TRUE(has(statusOf(r, bed.devices()[1].mac), "UPLOAD_TOOL -2")) << r.out;
  EXPECT_TRUE(has(r.out, "done completed=1 failed=1")) << r.out;
}

TEST(BedUpdate, ReadOnlyUploadsFullTmpAndNoReturnFail) {
  // A /tmp that takes the device tool but not the package after it.
  const auto tool = fs::file_size(mqtbed::programDir() + "/mqttool-tuva");
  const std::string tmpSize = std::to_string((tool + 200 * 1024) / 1024) + "k";
  struct Case {
    std::vector<std::string> bed;
    std::string expected;
  } cases[] = {
      {{"--ftp-mode", "0644"}, "Permission denied"},
      {{"--tmp-size", tmpSize}, "UPLOAD_FIRMWARE"},
      {{"--no-return"}, "UPDATE_TIMEOUT"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = {"--devices", "1", "--platform", "TUVA"};
    options.insert(options.end(), c.bed.begin(), c.bed.end());
    Bed bed(options);
    NEED_BED(bed);
    const std::string pkg = makePackage(bed, "fw.bin", "2.0.3", "", 600000);
    const RunResult r = bed.run("mqtjob", {"--update", "--package", pkg, "--type", "TUVA", "--limit", "8"});
    EXPECT_EQ(r.status, 1) << c.expected << r.out;
    EXPECT_TRUE(has(statusOf(r, bed.devices()[0].mac), c.expected)) << r.out;
    EXPECT_FALSE(has(r.out, "code=100")) << r.out;
    if (c.expected == "UPLOAD_FIRMWARE") {  // the failed store left nothing behind
      EXPECT_FALSE(has(bed.inDevice(0, "ls " + bed.devices()[0].root + "/tmp").out, "flash3"));
    }
  }
}

TEST(BedFactoryDefault, RestoresTheListAndComesBack) {
  Bed bed({"--devices", "1", "--platform", "KIRVAN"});
  NEED_BED(bed);
  const RunResult r = bed.run("mqtjob", {"--factory-default", "--type", "KIRVAN", "--limit", "60"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(statusOf(r, bed.devices()[0].mac), "code=100 text=\"factorydefault complete.\"")) << r.out;
  EXPECT_TRUE(has(r.out, "device mac=00:1A:2B:10:00:00 ip=10.210.9.10")) << r.out;
  EXPECT_TRUE(has(bed.deviceFile(0, "/etc/system.conf"), "name=factory"));
}

TEST(BedUpdate, AJobWithoutDeviceTypeIsRefused) {
  Bed bed({"--devices", "1", "--platform", "KIRVAN", "--only-discovery"});
  NEED_BED(bed);
  const RunResult r = bed.run("mqtjob", {"--factory-default"});
  EXPECT_EQ(r.status, 2) << r.out;
}

// Our telnet client against busybox telnetd on both platforms' prompts.
TEST(BedTelnet, BusyboxShellOnBothPrompts) {
  for (const char* platform : {"TUVA", "KIRVAN"}) {
    Bed bed({"--devices", "1", "--platform", platform, "--version", "7.7.7"});
    NEED_BED(bed);
    const int home = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int pc = open(("/var/run/netns/" + bed.pcNamespace()).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(pc, 0);
    ASSERT_EQ(setns(pc, CLONE_NEWNET), 0);
    {
      mqt::CTelnetSession s;
      const std::string prompt = std::string(platform) == "TUVA" ? "~ $" : "#";
      ASSERT_EQ(s.Connect(bed.devices()[0].ip, 23, "root", "wasp", prompt), 0) << s.error();
      std::vector<std::string> out;
      ASSERT_TRUE(s.RunCommand("cat /usr/version", out, 5000)) << s.error();
      EXPECT_EQ(out, std::vector<std::string>{"7.7.7"});
      mqt::CTelnetSession wrong;
      EXPECT_EQ(wrong.Connect(bed.devices()[0].ip, 23, "root", "nope", prompt), -1);
    }
    setns(home, CLONE_NEWNET);
    close(pc);
    close(home);
  }
}

}  // namespace
