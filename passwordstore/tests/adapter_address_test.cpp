// Choice of the adapter over a sysfs-like tree.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "adapter_address.h"

namespace zptsecure {
namespace {

namespace fs = std::filesystem;

class AdapterTree : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zptsecure_net_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void add(const std::string &name, int index, const std::string &mac, bool physical, int type = 1) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    std::ofstream(dir / "ifindex") << index << "\n";
    std::ofstream(dir / "address") << mac << "\n";
    std::ofstream(dir / "type") << type << "\n";
    if (physical) fs::create_directory_symlink(root_, dir / "device");
  }
  std::optional<std::string> choose(const std::string &named = "") { return adapterAddress(root_.string(), named); }

  fs::path root_;
};

TEST_F(AdapterTree, LastPhysicalEthernetByIndex) {
  add("lo", 1, "00:00:00:00:00:00", false, 772);
  add("eth0", 2, "00:1a:2b:3c:4d:5e", true);
  add("wlan0", 3, "a0:b1:c2:d3:e4:f5", true);
  add("veth9f", 12, "de:ad:be:ef:00:01", false);
  add("docker0", 11, "02:42:00:00:00:01", false);
  add("ib0", 13, "80:00:00:48:fe:80", true, 32);
  EXPECT_EQ(choose(), "A0B1C2D3E4F5");
}

TEST_F(AdapterTree, VirtualInterfacesAloneGiveNoAddress) {
  add("lo", 1, "00:00:00:00:00:00", false, 772);
  add("eth0", 5, "02:42:ac:11:00:02", false);  // a container's veth end
  EXPECT_FALSE(choose());
}

TEST_F(AdapterTree, NamedAdapterWins) {
  add("eth0", 2, "00:1a:2b:3c:4d:5e", true);
  add("vsec", 7, "02:a1:b2:c3:d4:e5", false);
  EXPECT_EQ(choose("vsec"), "02A1B2C3D4E5");
  EXPECT_FALSE(choose("missing0"));
  EXPECT_FALSE(choose("../vsec"));
}

TEST_F(AdapterTree, ZeroOrMalformedAddressesSkipped) {
  add("eth0", 2, "00:00:00:00:00:00", true);
  add("eth1", 3, "not-a-mac", true);
  EXPECT_FALSE(choose());
  add("eth2", 1, "00:1a:2b:3c:4d:5e", true);
  EXPECT_EQ(choose(), "001A2B3C4D5E");
}

}  // namespace
}  // namespace zptsecure
