// The discovery module in a PC namespace against responders in a device namespace.
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "testing/commands.h"
#include "testing/netns_pair.h"
#include "topqm/ipv6_interfaces.h"
#include "topqm/testing/poll_host.h"
#include "topqm/testing/responder.h"
#include "topqm/topqm_codes.h"

namespace topqm {
namespace {

using namespace std::chrono_literals;
using topq::testing::PollHost;
using zpt::test::ChildProcess;
using zpt::test::NetnsPair;

class DiscoveryNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    pair_ = NetnsPair::create(why);
    if (!pair_) GTEST_SKIP() << why;
    ASSERT_TRUE(pair_->enterPc());
    dir_ = std::filesystem::temp_directory_path() / ("topqm_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  std::unique_ptr<ChildProcess> startDevice(std::vector<std::string> args) {
    return topq::testing::startResponder(*pair_, pair_->device(), std::move(args));
  }

  std::unique_ptr<NetnsPair> pair_;
  std::filesystem::path dir_;
};

std::string hex(const std::uint8_t* p, std::size_t n) {
  std::ostringstream out;
  for (std::size_t i = 0; i < n; ++i) out << std::hex << ((p[i] >> 4) & 0xF) << (p[i] & 0xF);
  return out.str();
}

std::string readCapture(const std::filesystem::path& file, const std::string& fields) {
  std::string command = "tshark -r " + file.string() + " -T fields -E separator=' ' " + fields + " 2>/dev/null";
  return zpt::test::commandOutput(command);
}

// Another program's IPv6-only socket on the port, so that the module cannot bind there; -1 when
// it could not bind either.
int holdIpv6Port(std::uint16_t port) {
  const int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  sockaddr_in6 a6{};
  a6.sin6_family = AF_INET6;
  a6.sin6_port = htons(port);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a6), sizeof a6) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST_F(DiscoveryNetns, SearchRequestsOnTheWire) {
  const auto capture = dir_ / "search.pcap";
  auto dump = pair_->spawn(pair_->device(), {"tcpdump", "-Z", "root", "--immediate-mode", "-n", "-U", "-i", "vdev",
                                             "-w", capture.string(), "udp and (dst port 32154 or dst port 32155)"});
  ASSERT_TRUE(dump && dump->waitFor("listening on", 5000)) << (dump ? dump->output() : "");
  PollHost host;
  DiscoveryModule module(host, listIpv6Interfaces());
  ASSERT_EQ(module.search(0xFF), TOPQ_OK);
  host.runFor(module, 300ms);
  std::this_thread::sleep_for(200ms);
  dump->stop();
  SCOPED_TRACE(dump->output());

  const std::string expected = hex(std::array<std::uint8_t, 9>{'A', 'D', 'C', 'T', 2, 9, 0, 3, 0xFF}.data(), 9);
  const std::string v4 = readCapture(capture, "-Y ip -e ip.dst -e udp.dstport -e udp.srcport -e data.data");
  EXPECT_EQ(v4, "255.255.255.255 32154 32153 " + expected + "\n");
  const std::string v6 =
      readCapture(capture, "-Y ipv6 -e ipv6.dst -e udp.dstport -e udp.srcport -e ipv6.hlim -e data.data");
  EXPECT_EQ(v6, "ff02::1 32155 32156 10 " + expected + "\n");
}

TEST_F(DiscoveryNetns, CraftedAnswerParsedToTheExactRecord) {
  // A device answer written out byte by byte: version 2, streamer type 0x2A, static address,
  // flags 0x13, every optional part present, audio item last.
  const char* answerHex =
      "544f5051"
      "02"
      "5900"
      "05"  // "TOPQ", version 2, length 89, search answer
      "2a"
      "0011223344aa"
      "81"
      "13"  // type, MAC, network type 1 with bit 7 set, flags
      "05"
      "4d4f44454c"  // model "MODEL"
      "06"
      "4c6f62627931"  // server "Lobby1"
      "03"
      "787878"  // third text
      "0a000002"
      "ffffff00"
      "0a000001"
      "08080808"  // ip, netmask, gateway, dns
      "01"
      "75"
      "02"
      "7070"
      "03"
      "697370"  // PPPoE texts
      "01000000"
      "02"
      "03000000"  // PPPoE values
      "07"        // the flag-4 byte
      "08"
      "02"
      "5000"  // web port 80
      "77"
      "03"
      "010203"  // unknown item
      "02"
      "02"
      "0909"  // audio item of length 2: skipped
      "09"
      "02"
      "3c07"  // stream port 1852
      "02"
      "01"
      "01";  // audio
  { std::ofstream(dir_ / "answer.hex") << answerHex; }
  ASSERT_EQ(std::string(answerHex).size() / 2, 89u);
  // socat takes one request and answers its sender with the bytes of the file; the answering
  // command reads the 9-byte request first, so socat never writes it into a finished command.
  const auto bin = (dir_ / "answer.bin").string();
  auto responder = pair_->spawn(
      pair_->device(),
      {"sh", "-c",
       "xxd -r -p " + (dir_ / "answer.hex").string() + " > " + bin +
           " && echo ready && exec socat UDP4-RECVFROM:32154,broadcast,reuseaddr SYSTEM:'head -c 9 >/dev/null; cat " +
           bin + "'"});
  ASSERT_TRUE(responder && responder->waitFor("ready", 5000));
  PollHost host;
  DiscoveryModule module(host, {});
  // socat binds just after the echo: a search sent before that is lost, so search again.
  for (int attempt = 0; attempt < 10 && host.records.empty(); ++attempt) {
    ASSERT_EQ(module.search(0xFF), TOPQ_OK);
    host.runUntil(module, 1, 500ms);
  }
  ASSERT_EQ(host.records.size(), 1u) << responder->output();

  topq::TopqNotifyRecord expected;
  expected.ipv4 = {10, 200, 0, 2};
  expected.streamerType = 0x2A;
  expected.mac = {0x00, 0x11, 0x22, 0x33, 0x44, 0xAA};
  expected.networkType = 1;
  expected.audio = 1;
  expected.serverName = "Lobby1";
  expected.modelName = "MODEL";
  EXPECT_EQ(host.records[0], expected);
  topq::TopqNotifyRecord::Bytes bytes{};
  bytes[0] = 10, bytes[1] = 200, bytes[2] = 0, bytes[3] = 2, bytes[4] = 0x2A;
  const std::uint8_t mac[] = {0x00, 0x11, 0x22, 0x33, 0x44, 0xAA};
  std::copy(std::begin(mac), std::end(mac), bytes.begin() + 5);
  bytes[11] = 1, bytes[12] = 1;
  std::copy_n("Lobby1", 6, bytes.begin() + 16);
  std::copy_n("MODEL", 5, bytes.begin() + 144);
  EXPECT_EQ(host.records[0].encode(), bytes);
}

TEST_F(DiscoveryNetns, Ipv6AnswerCarriesTheSenderAddress) {
  auto device = startDevice({"--ipv6", "--name", "six"});
  PollHost host;
  DiscoveryModule module(host, listIpv6Interfaces());
  ASSERT_GE(module.search(0xFF), TOPQ_OK);
  host.runUntil(module, 2, 3s);
  ASSERT_EQ(host.records.size(), 2u) << device->output();
  const auto& v6 = host.records[0].ipv4 == std::array<std::uint8_t, 4>{} ? host.records[0] : host.records[1];
  std::array<std::uint8_t, 16> ll{};
  ASSERT_EQ(inet_pton(AF_INET6, pair_->deviceLinkLocal().c_str(), ll.data()), 1);
  EXPECT_EQ(v6.ipv6, ll);
  EXPECT_EQ(v6.serverName, "six-000");
  EXPECT_EQ(v6.audio, 1u);
}

TEST_F(DiscoveryNetns, TwoHundredFiftyRespondersAllReported) {
  constexpr int kDevices = 250;
  std::ofstream batch(dir_ / "addresses");
  for (int i = 0; i < kDevices; ++i) batch << "addr add 10.200.1." << 1 + i << "/16 dev vdev\n";
  batch.close();
  ASSERT_EQ(pair_->shell(pair_->device(), "ip -b " + (dir_ / "addresses").string()), 0);
  // Device i answers from 10.200.1.1 + i.
  auto device = startDevice({"--count", std::to_string(kDevices), "--address", "10.200.1.1"});
  PollHost host;
  DiscoveryModule module(host, {});
  ASSERT_EQ(module.search(0xFF), TOPQ_OK);
  host.runUntil(module, kDevices, 5s);
  std::set<std::array<std::uint8_t, 6>> macs;
  std::set<std::array<std::uint8_t, 4>> addresses;
  for (const auto& r : host.records) macs.insert(r.mac), addresses.insert(r.ipv4);
  EXPECT_EQ(host.records.size(), static_cast<std::size_t>(kDevices)) << device->output();
  EXPECT_EQ(macs.size(), static_cast<std::size_t>(kDevices));
  EXPECT_EQ(addresses.size(), static_cast<std::size_t>(kDevices));
}

TEST_F(DiscoveryNetns, BusyClientPortLeavesTheOtherSocket) {
  // Another program holds 32153: IPv4 cannot bind, the IPv6 socket serves alone.
  const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(32153);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  {
    PollHost host;
    DiscoveryModule module(host, listIpv6Interfaces());
    EXPECT_EQ(module.search(0xFF), TOPQ_OK);
    EXPECT_LT(module.socketV4(), 0);
    EXPECT_GE(module.socketV6(), 0);
    // A remote scan of an IPv4 address has no socket of its family.
    EXPECT_EQ(module.remoteScan("10.200.0.2", 32154), TOPQ_ERR_BAD_HOST);
  }
  // With 32156 held as well both binds fail: "address in use", 10048 less 10000.
  const int holder6 = holdIpv6Port(32156);
  ASSERT_GE(holder6, 0);
  PollHost host;
  DiscoveryModule module(host, listIpv6Interfaces());
  EXPECT_EQ(module.search(0xFF), 48);
  close(holder);
  close(holder6);
}

TEST_F(DiscoveryNetns, RemoteScanOfAnIpv6LiteralWithoutTheIpv6Socket) {
  const int holder6 = holdIpv6Port(32156);
  ASSERT_GE(holder6, 0);
  PollHost host;
  DiscoveryModule module(host, listIpv6Interfaces());
  EXPECT_EQ(module.remoteScan(("" + pair_->deviceLinkLocal() + "%vpc").c_str(), 32154), TOPQ_ERR_BAD_HOST);
  EXPECT_GE(module.socketV4(), 0);
  close(holder6);
}

TEST_F(DiscoveryNetns, RemoteScanReachesAResponderOnItsPort) {
  auto device = startDevice({"--port", "40000", "--name", "far"});
  PollHost host;
  DiscoveryModule module(host, {});
  ASSERT_EQ(module.remoteScan(NetnsPair::kDeviceAddress, 40000), TOPQ_OK);
  host.runUntil(module, 1, 3s);
  ASSERT_EQ(host.records.size(), 1u) << device->output();
  EXPECT_EQ(host.records[0].serverName, "far-000");
  EXPECT_TRUE(device->waitFor("command 131", 2000)) << device->output();
}

TEST_F(DiscoveryNetns, InterfaceListHasTheVethOnly) {
  const auto list = listIpv6Interfaces();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], if_nametoindex("vpc"));
}

}  // namespace
}  // namespace topqm
