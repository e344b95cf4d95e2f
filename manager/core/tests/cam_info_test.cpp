// Camera record: defaults, texts, address forms, save paths.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <filesystem>
#include <fstream>

#include "manager/core/cam_info.h"
#include "test_folder.h"
#include "win/registry.h"

namespace mgr {
namespace {

TEST(CamInfo, NewRecordDefaults) {
  CCamInfo cam;
  EXPECT_STREQ(cam.GetAlias(), "default");
  EXPECT_STREQ(cam.GetAddress(), "default");
  EXPECT_STREQ(cam.GetID(), "default");
  EXPECT_STREQ(cam.GetPassword(), "default");
  EXPECT_EQ(cam.GetFps(), 30);
  EXPECT_EQ(cam.GetAudioPort(1), 1853);
  EXPECT_EQ(cam.GetAudioPort(2), 1854);
  for (int c = 0; c < kCamChannels; ++c) {
    EXPECT_EQ(cam.m_viewIndex[c], -1);
    EXPECT_EQ(cam.m_saveFps[c], 30);
  }
}

TEST(CamInfo, TextSetterKeeps254Characters) {
  CCamInfo cam;
  std::string longText(300, 'a');
  EXPECT_EQ(cam.SetAlias(longText.c_str()), 255);
  EXPECT_EQ(std::string(cam.GetAlias()), std::string(254, 'a'));
  EXPECT_EQ(cam.SetID("plumb"), 6);
  EXPECT_TRUE(cam.IsRestrictedLogin());
  cam.SetID("Plumb");
  EXPECT_FALSE(cam.IsRestrictedLogin());
}

// The restricted login is the viewer control's "DefaultID" setting, read once per process (so in
// a process of its own here).
TEST(CamInfoDeathTest, RestrictedLoginIsTheViewerControlsDefaultId) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        test::TestFolder dir;
        setenv("ZPT_REGISTRY_FILE", dir.File("registry").c_str(), 1);
        win::Registry reg;
        const bool set = reg.SetString(win::RegRoot::LocalMachine, "Software\\ZPT\\ZPTViewerCtrl", "DefaultID",
                                       "guest") == win::RegStatus::Ok;
        CCamInfo cam;
        cam.SetID("guest");
        const bool guest = cam.IsRestrictedLogin();
        cam.SetID("plumb");
        std::exit(set && guest && !cam.IsRestrictedLogin() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(CamInfo, AddressForNameCannotLeaveItsFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"fe80::1", "fe80;;1"},
      {"192.168.1.10", "192.168.1.10"},
      {"..\\..\\Windows", "______Windows"},
      {"../etc/passwd", "___etc_passwd"},
      {"cam-1.example", "cam_1.example"},  // "-" separates the parts of a name
      {"a...b", "a__.b"},
      {"", "_"},
  };
  for (auto [in, out] : cases) {
    CCamInfo cam;
    cam.SetAddress(in);
    EXPECT_STREQ(cam.GetAddressForName(), out) << in;
  }
}

TEST(CamInfo, Ipv6ToStringByTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"::ffff:192.168.1.10", "::ffff:192.168.1.10"},
      {"::1", "::1"},
      {"1:0:2::3:4:5", "1:0:2::3:4:5"},
      {"fe80::1", "fe80::1"},
      {"2001:db8::", "2001:db8::"},
      {"::", "::"},
      {"1:0:0:2:0:0:0:3", "1:0:0:2::3"},
      {"1:0:0:2:0:0:3:4", "1::2:0:0:3:4"},  // equal runs: the first wins
      {"::10.1.2.3", "::10.1.2.3"},
      {"abcd:ef01:2345:6789:abcd:ef01:2345:6789", "abcd:ef01:2345:6789:abcd:ef01:2345:6789"},
  };
  for (auto [in, out] : cases) {
    std::uint8_t a[16];
    ASSERT_EQ(inet_pton(AF_INET6, in, a), 1) << in;
    char text[48];
    Ipv6ToString(a, text);
    EXPECT_STREQ(text, out) << in;
  }
}

class SavePath : public ::testing::Test {
 protected:
  test::TestFolder dir_;
  CCamInfo cam_;
  std::time_t t_ = [] {
    std::tm tm{};
    tm.tm_year = 112;
    tm.tm_mon = 3;
    tm.tm_mday = 12;
    tm.tm_hour = 18;
    tm.tm_min = 19;
    tm.tm_sec = 31;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  }();
  void SetUp() override {
    cam_.SetAddress("192.168.1.10");
    cam_.SetPort(1852);
  }
};

TEST_F(SavePath, NewRecordingNameAndFolders) {
  std::string base = cam_.MakeSavePath("X:\\", nullptr, 0, kNewRecordingPath, t_);
  EXPECT_EQ(base, "X:\\save\\2012\\04\\12\\192.168.1.10-1852-1-20120412_181931");
  EXPECT_TRUE(std::filesystem::is_directory(dir_.drive() + "/save/2012/04/12"));
  EXPECT_STREQ(cam_.m_saveDrive[0], "X:\\");
  EXPECT_EQ(cam_.m_currentFile[0], base);
  EXPECT_EQ(cam_.m_timeStart[0][0], static_cast<std::int32_t>(t_));  // not reserved
  EXPECT_EQ(cam_.MakeSavePath(nullptr, nullptr, 0, kNewRecordingPath, t_), base);
  EXPECT_EQ(cam_.MakeSavePath(nullptr, "x", 0, kCurrentRecordingPath, t_), base);
}

// A folder that cannot be made is named (and written to stderr); the next one made clears it.
TEST_F(SavePath, AFolderThatCannotBeMadeIsNamed) {
  std::ofstream(dir_.drive() + "/blocked") << "a file in the way";
  ::testing::internal::CaptureStderr();
  const std::string base = cam_.MakeSavePath("X:\\", "blocked", 0, kNewRecordingPath, t_);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(base, "X:\\blocked\\2012\\04\\12\\192.168.1.10-1852-1-20120412_181931");
  EXPECT_EQ(cam_.FolderFailure(), "X:\\blocked\\2012\\04\\12\\");
  EXPECT_NE(said.find("X:\\blocked\\2012\\04\\12\\ cannot be made"), std::string::npos) << said;
  ::testing::internal::CaptureStderr();
  (void)cam_.MakeSavePath("X:\\", nullptr, 2, kSnapshotPath, t_);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(cam_.FolderFailure(), "");
}

TEST_F(SavePath, ReservedChannelStoresItsTakeStart) {
  cam_.m_reserved[2] = 1;
  cam_.m_dayMasks[2][1] = 3;
  std::string base = cam_.MakeSavePath("X:\\", "QMX", 2, kNewRecordingPath, t_);
  EXPECT_EQ(base, "X:\\QMX\\2012\\04\\12\\192.168.1.10-1852-3-20120412_181931");
  EXPECT_EQ(cam_.m_takeStart[2], t_);
  EXPECT_EQ(cam_.m_timeStart[2][0], 0);
}

TEST_F(SavePath, QuickTakeKeepsItsBaseButNotTheSchedule) {
  std::string base = cam_.MakeSavePath("X:\\", nullptr, 1, kQuickTakePath, t_);
  EXPECT_EQ(cam_.m_currentFile[1], base);
  EXPECT_EQ(cam_.m_timeStart[1][0], 0);
}

TEST_F(SavePath, SnapshotAndOtherKinds) {
  EXPECT_EQ(cam_.MakeSavePath("X:\\", nullptr, 2, kSnapshotPath, t_),
            "X:\\save\\2012_BMP\\04\\12\\192.168.1.10-1852-2-20120412_181931.bmp");
  EXPECT_EQ(cam_.MakeSavePath("X:\\", nullptr, 0, 7, t_), "");
  EXPECT_EQ(cam_.MakeSavePath("X:\\", nullptr, 4, kNewRecordingPath, t_), "");
}

}  // namespace
}  // namespace mgr
