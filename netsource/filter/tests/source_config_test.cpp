// The custom interfaces' rules on a filter that is not streaming.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "com/ptr.h"
#include "netsource/filter/filter_body.h"
#include "netsource/filter/source_codes.h"
#include "netsource/netlib/qlv_api.h"
#include "registry_config_fixture.h"

using namespace zpt;

namespace {

class SourceConfig : public filtertest::RegistryConfigTest {
 protected:
  SourceConfig() : RegistryConfigTest("zpt_filter_cfg") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RegistryConfigTest::SetUp());
    audio_ = config_.As<IZPTAudioConfig>();
    ASSERT_TRUE(audio_);
  }
  void TearDown() override {
    RegistryConfigTest::TearDown();
    audio_ = {};
  }
  std::string account(std::string* password) {
    char user[64], pass[64];
    EXPECT_EQ(config_->GetAccount(user, sizeof user, pass, sizeof pass), com::S_OK);
    *password = pass;
    return user;
  }
  com::ComPtr<IZPTAudioConfig> audio_;
};

}  // namespace

TEST_F(SourceConfig, StartsWithTheFactoryAccountFromTheSettings) {
  std::string password;
  EXPECT_EQ(account(&password), "root");
  EXPECT_EQ(password, "wasp");
}

TEST_F(SourceConfig, AccountRules) {
  std::string password;
  EXPECT_EQ(config_->SetAccount(nullptr, "x"), com::E_INVALIDARG);
  EXPECT_EQ(config_->SetAccount("plumb", "anything"), com::S_OK);
  EXPECT_EQ(account(&password), "plumb");
  EXPECT_EQ(password, "");
  // The 64-character text form of a credential block stores the password itself.
  char hex[65] = {};
  ASSERT_EQ(QLV_CredentialToHex("s3cret", hex, nullptr), 0);
  EXPECT_EQ(config_->SetAccount("admin", hex), com::S_OK);
  EXPECT_EQ(account(&password), "admin");
  EXPECT_EQ(password, "s3cret");
  // A missing password leaves the stored one.
  EXPECT_EQ(config_->SetAccount("other", nullptr), com::S_OK);
  EXPECT_EQ(account(&password), "other");
  EXPECT_EQ(password, "s3cret");
  // What the session would refuse is refused here.
  EXPECT_EQ(config_->SetAccount("sixteen-chars-xx", "p"), com::E_INVALIDARG);
  EXPECT_EQ(config_->SetAccount("user", "password-16-char"), com::E_INVALIDARG);
  EXPECT_EQ(account(&password), "other");
}

TEST_F(SourceConfig, AddressAndChannel) {
  EXPECT_EQ(config_->SetAddress(nullptr, 70000, nullptr), com::E_INVALIDARG);
  EXPECT_EQ(config_->SetAddress("10.1.2.3", 0, "relay"), com::S_OK);
  char host[300], alias[40];
  long port = 0;
  EXPECT_EQ(config_->GetAddress(host, sizeof host, &port, alias, sizeof alias), com::S_OK);
  EXPECT_STREQ(host, "10.1.2.3");
  EXPECT_EQ(port, 1852);  // 0 is not stored
  EXPECT_STREQ(alias, "relay");
  EXPECT_EQ(config_->GetAddress(host, 0, &port, alias, sizeof alias), com::E_POINTER);
  EXPECT_EQ(config_->GetAddress(host, 4, &port, alias, sizeof alias), com::S_OK);
  EXPECT_STREQ(host, "10.");
  long ch = 0;
  EXPECT_EQ(config_->SetChannel(7), com::S_OK);
  EXPECT_EQ(config_->GetChannel(&ch), com::S_OK);
  EXPECT_EQ(ch, 7);
}

TEST_F(SourceConfig, VideoSettingsWhileNotStreaming) {
  long h = 0, w = 0, code = 0;
  EXPECT_EQ(config_->SetResolution(352, 240), com::S_OK);
  EXPECT_EQ(config_->GetResolution(&h, &w), com::S_OK);
  EXPECT_EQ(h, 240);  // height first
  EXPECT_EQ(w, 352);
  EXPECT_EQ(config_->SetVideoEncoder(0), com::E_INVALIDARG);
  EXPECT_EQ(config_->SetVideoEncoder(7), com::S_OK);
  EXPECT_EQ(config_->GetVideoEncoder(&code), com::S_OK);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(config_->SetFPS(0), com::E_INVALIDARG);
  EXPECT_EQ(config_->SetFPS(25), com::S_OK);
  EXPECT_EQ(config_->SetFrameType(2), com::E_ACCESSDENIED);
  EXPECT_EQ(config_->SetGOP(30), com::E_ACCESSDENIED);
  std::uint8_t bytes[3] = {1, 2, 3};
  EXPECT_EQ(config_->CameraControl(1, 0x2002, nullptr, 3), com::E_POINTER);
  EXPECT_EQ(config_->CameraControl(1, 0x2002, bytes, 3), com::E_ACCESSDENIED);
  EXPECT_EQ(config_->SetCaptureFrame(4), com::E_INVALIDARG);
  EXPECT_EQ(config_->SetOSD(0, 0, 0, 0, 0, 0), com::E_NOTIMPL);
}

TEST_F(SourceConfig, AudioSettings) {
  long c = 0, r = 0, b = 0, code = 0;
  EXPECT_EQ(audio_->GetAudioFormat(&c, &r, &b), com::S_OK);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(r, 11025);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(audio_->SetAudioFormat(3, 8000, 16), com::E_INVALIDARG);
  EXPECT_EQ(audio_->SetAudioFormat(1, 8000, 0), com::E_INVALIDARG);  // zero bits never reach a division
  EXPECT_EQ(audio_->SetAudioEncoder(6), com::E_NOTIMPL);
  EXPECT_EQ(audio_->SetAudioEncoder(11), com::E_INVALIDARG);
  EXPECT_EQ(audio_->SetAudioEncoder(4), com::S_OK);
  EXPECT_EQ(audio_->GetAudioEncoder(&code), com::S_OK);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(audio_->GetAudioFormat(nullptr, &r, &b), com::E_FAIL);
}

TEST_F(SourceConfig, DeviceInfoWithoutSession) {
  auto info = config_.As<IZPTDeviceInfo>();
  ASSERT_TRUE(info);
  long v[6];
  EXPECT_EQ(info->GetScreenLayout(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), com::E_HANDLE);
  char model[8];
  EXPECT_EQ(info->GetModel(model, 4), com::E_INVALIDARG);
  long state = 0;
  EXPECT_EQ(info->GetChannelSignal(5, &state), com::E_INVALIDARG);
  auto serial = config_.As<IZPTSerialNotify>();
  EXPECT_EQ(serial->SetSerialCallback(nullptr), com::S_OK);  // clears: nothing was set
  auto pages = config_.As<ISpecifyPropertyPages>();
  ASSERT_TRUE(pages);
}

TEST(SourceCodes, ResolutionAndRateCodes) {
  EXPECT_EQ(resolutionCode(720, 480), 1u);
  EXPECT_EQ(resolutionCode(1280, 960), 0u);
  EXPECT_EQ(resolutionCode(1280, 1024), 12u);
  EXPECT_EQ(resolutionCode(800, 600), 800u * 65536 + 600);
  EXPECT_EQ(rateCodeOf(11025), 11u);
  EXPECT_EQ(rateCodeOf(7000), 0u);
  EXPECT_EQ(videoCodeOf(netlib::fourcc("H264")), 7);
  EXPECT_EQ(audioFourccOf(9), netlib::fourcc("A711"));
}
