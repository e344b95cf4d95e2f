// The management tool's TOPQ client in a PC namespace against topqdev in a device namespace.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "management/core/scan_pass.h"
#include "management/core/setting_job.h"
#include "management/core/topq_client.h"
#include "recording_events.h"
#include "testing/netns_pair.h"

namespace mqt {
namespace {

using zpt::test::ChildProcess;
using zpt::test::NetnsPair;
namespace fs = std::filesystem;

class TopqClientNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    pair_ = NetnsPair::create(why);
    if (!pair_) GTEST_SKIP() << why;
    ASSERT_TRUE(pair_->enterPc());
    dir_ = fs::temp_directory_path() / ("mqt_topq_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "etc/network");
    std::ofstream(dir_ / "etc/network/network.conf")
        << "BOOTPROTO=static\nIP=10.200.0.2\nNETMASK=255.255.255.0\nGATEWAY=10.200.0.1\nNAMESERVER=10.200.0.1\n"
           "HOSTNAME=cam\n";
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  std::unique_ptr<ChildProcess> startDevice(std::vector<std::string> args) {
    args.insert(args.begin(), zpt::test::programDir() + "/topqdev");
    auto child = pair_->spawn(pair_->device(), args);
    EXPECT_TRUE(child && child->waitFor("ready", 5000)) << (child ? child->output() : "");
    return child;
  }
  topq::TopqDeviceRecord findOne() {
    testing::RecordingEvents ev;
    std::atomic<bool> stop{false};
    for (int i = 0; i < 5 && ev.found.empty(); ++i) RunScanPass(ev, stop);
    EXPECT_EQ(ev.found.size(), 1u);
    return ev.found.empty() ? topq::TopqDeviceRecord{} : ev.found.front();
  }
  std::string conf() {
    std::ifstream in(dir_ / "etc/network/network.conf");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::unique_ptr<NetnsPair> pair_;
  fs::path dir_;
};

TEST_F(TopqClientNetns, ScanPassFindsEveryDeviceAndEndsAfterHalfASecond) {
  auto dev = startDevice({"--count", "3", "--web", "8080", "--stream", "40000"});
  testing::RecordingEvents ev;
  std::atomic<bool> stop{false};
  const auto began = std::chrono::steady_clock::now();
  RunScanPass(ev, stop);
  const auto took = std::chrono::steady_clock::now() - began;
  EXPECT_GE(took, std::chrono::milliseconds(450));
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_EQ(ev.scanDone, 1);
  ASSERT_EQ(ev.found.size(), 3u);
  EXPECT_EQ(ev.found[0].webPort, 8080);
  EXPECT_EQ(ev.found[0].streamPorts[0], 40000);  // unsigned, all the way
  EXPECT_EQ(ev.found[0].sender, (Ipv4{10, 200, 0, 2}));
  EXPECT_TRUE(ev.errors.empty());
}

TEST_F(TopqClientNetns, APortHeldByAnotherProgramIsNamed) {
  const int blocker = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(32153);
  ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  TopqClient client;
  EXPECT_EQ(client.Init(), -1);
  EXPECT_NE(client.error().find("32153"), std::string::npos) << client.error();
  testing::RecordingEvents ev;
  std::atomic<bool> stop{false};
  RunScanPass(ev, stop);
  EXPECT_EQ(ev.scanDone, 1);
  ASSERT_EQ(ev.errors.size(), 1u);
  close(blocker);
}

TEST_F(TopqClientNetns, SettingJobRewritesTheDeviceAndAcksComeFromItsAddresses) {
  auto dev = startDevice({"--root", dir_.string(), "--admin", "root:wasp", "--apply"});
  const topq::TopqDeviceRecord rec = findOne();
  SettingJob job;
  job.user = "root";
  job.password = "wasp";
  SettingTarget t{0, rec, {}};
  t.change = {1, {10, 200, 0, 7}, {255, 255, 255, 0}, {10, 200, 0, 1}, {10, 200, 0, 53}};
  job.targets.push_back(t);
  testing::RecordingEvents ev;
  std::atomic<bool> stop{false};
  RunSettingJob(job, ev, stop);
  ASSERT_EQ(ev.settings.size(), 1u);
  EXPECT_EQ(ev.settings[0].result, 0) << ev.settings[0].detail;
  EXPECT_EQ(ev.settingDone, 1);
  EXPECT_TRUE(dev->waitFor("set mac=00:1A:2B:00:00:01 ip=10.200.0.7 result=0", 3000)) << dev->output();
  EXPECT_NE(conf().find("IP=10.200.0.7\n"), std::string::npos) << conf();
  EXPECT_NE(conf().find("NAMESERVER=10.200.0.53\n"), std::string::npos) << conf();
  EXPECT_NE(conf().find("HOSTNAME=cam\n"), std::string::npos);
  EXPECT_EQ(pair_->shell(pair_->device(), "ip -4 addr show dev vdev | grep -q 'inet 10.200.0.7/24'"), 0);
  const topq::TopqDeviceRecord moved = findOne();
  EXPECT_EQ(moved.sender, (Ipv4{10, 200, 0, 7}));
  EXPECT_EQ(moved.ip, (Ipv4{10, 200, 0, 7}));
}

TEST_F(TopqClientNetns, RefusedSilentAndLateDevices) {
  auto dev = startDevice({"--root", dir_.string(), "--admin", "admin:other", "--ack", "late:1300"});
  const topq::TopqDeviceRecord rec = findOne();
  TopqClient client;
  ASSERT_EQ(client.Init(), 0);
  topq::TopqSetNetworkParams p;
  const NetworkChange change{1, {10, 200, 0, 9}, {255, 255, 255, 0}, {10, 200, 0, 1}, {10, 200, 0, 1}};
  std::string why;
  ASSERT_TRUE(BuildSetNetworkParams(rec, change, "root", "wasp", p, &why)) << why;
  ASSERT_EQ(client.SetNetwork(p), 0);
  EXPECT_EQ(client.AwaitAck(rec.sender, change.ip, 1000), kNoAck);  // the answer comes late
  ASSERT_TRUE(dev->waitFor("result=2", 3000));
  // The late answer to the first command must not be taken for the second's.
  ASSERT_TRUE(BuildSetNetworkParams(rec, change, "admin", "other", p, &why));
  ASSERT_EQ(client.SetNetwork(p), 0);
  EXPECT_EQ(client.AwaitAck(rec.sender, change.ip, 2500), 0);
}

TEST_F(TopqClientNetns, IdsAndPasswordsThatWouldBeCutAreRefused) {
  topq::TopqDeviceRecord rec;
  topq::TopqSetNetworkParams p;
  std::string why;
  const NetworkChange change;
  EXPECT_FALSE(BuildSetNetworkParams(rec, change, "administrator", "wasp", p, &why));
  EXPECT_FALSE(BuildSetNetworkParams(rec, change, "root", "0123456789abcdef", p, &why));
  EXPECT_FALSE(BuildSetNetworkParams(rec, change, "ro\not", "wasp", p, &why));
  EXPECT_TRUE(BuildSetNetworkParams(rec, change, "12345678", "0123456789abcde", p, &why)) << why;
}

}  // namespace
}  // namespace mqt
