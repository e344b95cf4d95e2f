// Choice of the adapter among the PC's adapters.
#include <gtest/gtest.h>

#include "passwordstore/adapter_address.h"

namespace zptsecure {
namespace {

win::AdapterInfo adapter(const std::string& name, unsigned index, std::array<std::uint8_t, 6> mac, bool physical) {
  win::AdapterInfo a;
  a.name = name;
  a.index = index;
  a.mac = mac;
  a.hasMac = mac != std::array<std::uint8_t, 6>{};
  a.isVirtual = !physical;
  a.up = true;
  return a;
}

TEST(AdapterChoice, LastPhysicalByIndex) {
  win::AdapterInfo lo = adapter("lo", 1, {}, false);
  lo.loopback = true;
  const std::vector<win::AdapterInfo> list = {
      lo,
      adapter("eth0", 2, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, true),
      adapter("wlan0", 3, {0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}, true),
      adapter("docker0", 11, {0x02, 0x42, 0, 0, 0, 1}, false),
      adapter("veth9f", 12, {0xde, 0xad, 0xbe, 0xef, 0, 1}, false),
      adapter("ib0", 13, {}, true),  // no 6-byte address
  };
  EXPECT_EQ(chooseAdapterAddress(list, ""), "A0B1C2D3E4F5");
}

TEST(AdapterChoice, VirtualInterfacesAloneGiveNoAddress) {
  const std::vector<win::AdapterInfo> list = {adapter("eth0", 5, {0x02, 0x42, 0xac, 0x11, 0, 2}, false)};
  EXPECT_FALSE(chooseAdapterAddress(list, ""));
  EXPECT_FALSE(chooseAdapterAddress({}, ""));
}

TEST(AdapterChoice, NamedAdapterWinsWhateverItsKind) {
  const std::vector<win::AdapterInfo> list = {
      adapter("eth0", 2, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, true),
      adapter("vsec", 7, {0x02, 0xa1, 0xb2, 0xc3, 0xd4, 0xe5}, false),
      adapter("nomac", 8, {}, false),
  };
  EXPECT_EQ(chooseAdapterAddress(list, "vsec"), "02A1B2C3D4E5");
  EXPECT_EQ(chooseAdapterAddress(list, "eth0"), "001A2B3C4D5E");
  EXPECT_FALSE(chooseAdapterAddress(list, "missing0"));
  EXPECT_FALSE(chooseAdapterAddress(list, "nomac"));
}

}  // namespace
}  // namespace zptsecure
