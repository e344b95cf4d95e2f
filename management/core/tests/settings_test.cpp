// MQTManagement.ini: defaults, missing file, round trip, protected and legacy passwords.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "management/core/management_settings.h"
#include "win/profile_store.h"

namespace mqt {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) / ("mqt-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    setenv("ZPT_SECRET_KEY_FILE", (dir_ / "secret.key").c_str(), 1);
    path_ = (dir_ / "MQTManagement.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    win::ClearProfileCache();
  }
  std::string read() {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(SettingsTest, MissingFileReadsNothing) {
  ManagementSettings s;
  LoadManagementSettings(path_, s);
  EXPECT_FALSE(s.loaded);
  EXPECT_EQ(s.updateEnable, 0);  // the firmware update button stays hidden
  EXPECT_EQ(s.devicePassword, "wasp");
}

TEST_F(SettingsTest, AbsentKeysTakeTheirDefaults) {
  write("[COMMON]\r\n");
  ManagementSettings s;
  LoadManagementSettings(path_, s);
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.updateEnable, 256);
  EXPECT_EQ(s.ipSettingType, 256);
  EXPECT_EQ(FormatIpv4(s.startIp), "192.168.1.11");
  EXPECT_EQ(FormatIpv4(s.endIp), "192.168.1.255");
  EXPECT_EQ(FormatIpv4(s.dns), "8.8.8.8");
  EXPECT_EQ(s.beforeId, "root");
  EXPECT_EQ(s.beforePassword, "wasp");
  EXPECT_EQ(s.projectCode, 256);
  EXPECT_EQ(s.guestId, "plumb");
  EXPECT_EQ(s.factoryTimeoutTicks, 99);
}

TEST_F(SettingsTest, SaveWritesEveryKeyAndPasswordsOnlyProtected) {
  ManagementSettings s;
  s.updateEnable = 1;
  s.startIp = {10, 0, 0, 50};
  s.beforePassword = "s3cret-pw";
  s.afterPassword = "after-pw";
  s.projectCode = 1;
  s.fileName = "/srv/firmware/package.bin";
  s.firmwareVersion = "2.1.7";
  s.devicePassword = "dev-pw";
  std::string why;
  ASSERT_TRUE(SaveManagementSettings(path_, s, &why)) << why;
  const std::string text = read();
  EXPECT_EQ(text.find("s3cret-pw"), std::string::npos);
  EXPECT_EQ(text.find("after-pw"), std::string::npos);
  EXPECT_EQ(text.find("dev-pw"), std::string::npos);
  EXPECT_NE(text.find("UPDATE_BEFORE_PASSWORD=zps1:"), std::string::npos);
  EXPECT_NE(text.find("IP_SETTING_START_IP=10.0.0.50"), std::string::npos);
  EXPECT_LT(text.find("UPDATE_ENABLE"), text.find("IP_SETTING_TYPE"));
  win::ClearProfileCache();
  ManagementSettings back;
  LoadManagementSettings(path_, back);
  EXPECT_EQ(back.updateEnable, 1);
  EXPECT_EQ(back.startIp, s.startIp);
  EXPECT_EQ(back.beforePassword, "s3cret-pw");
  EXPECT_EQ(back.afterPassword, "after-pw");
  EXPECT_EQ(back.devicePassword, "dev-pw");
  EXPECT_EQ(back.projectCode, 1);
  EXPECT_EQ(back.fileName, s.fileName);
  EXPECT_EQ(back.firmwareVersion, "2.1.7");
}

TEST_F(SettingsTest, LegacyClearPasswordsAreReadAndBadDottedValuesKeepTheRest) {
  write("[IP_SETTING]\r\nIP_SETTING_START_IP=10.20.x.40\r\n[FIRMWARE_UPDATE]\r\nUPDATE_BEFORE_PASSWORD=plainpw\r\n");
  ManagementSettings s;
  s.startIp = {1, 2, 3, 4};
  LoadManagementSettings(path_, s);
  EXPECT_EQ(s.beforePassword, "plainpw");
  EXPECT_EQ(s.startIp, (Ipv4{10, 20, 3, 4}));
}

TEST_F(SettingsTest, AFailedSaveLeavesTheOldFile) {
  write("[COMMON]\r\nUPDATE_ENABLE=1\r\n");
  ManagementSettings s;
  s.fileName = "line\r\nbreak";
  std::string why;
  EXPECT_FALSE(SaveManagementSettings(path_, s, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(read(), "[COMMON]\r\nUPDATE_ENABLE=1\r\n");
}

}  // namespace
}  // namespace mqt
