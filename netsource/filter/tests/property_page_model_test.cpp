// The property page's decisions against a real filter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "netsource/filter/filter_body.h"
#include "netsource/filter/property_page_model.h"
#include "registry_config_fixture.h"

using namespace zpt;
using namespace zpt::page_id;

namespace {
class PageModel : public filtertest::RegistryConfigTest {
 protected:
  PageModel() : RegistryConfigTest("zpt_filter_page") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RegistryConfigTest::SetUp());
    ASSERT_EQ(model_.connect(config_.get()), com::S_OK);
  }
  void TearDown() override {
    model_.disconnect();
    RegistryConfigTest::TearDown();
  }
  PropertyPageModel model_;
};
}  // namespace

TEST_F(PageModel, ReadsTheFilterAndEnablesOnlyChangedGroups) {
  const PageValues& v = model_.read();
  EXPECT_EQ(v.user, "root");
  EXPECT_EQ(v.port, "1852");
  EXPECT_EQ(PropertyPageModel::resolutions()[std::size_t(v.resolution)], "720 x 480");
  EXPECT_EQ(v.coder, 2);  // DX50
  EXPECT_EQ(v.rate, 1);   // 11025
  EXPECT_EQ(v.bits, 0);   // 4 bits: item 0
  for (int b : {kSetAccount, kSetAddress, kSetResolution, kSetAudio, kSetInternal}) EXPECT_FALSE(model_.setEnabled(b));
  model_.current().port = "01852";  // numbers by value
  EXPECT_FALSE(model_.setEnabled(kSetAddress));
  model_.current().resolution = 4;  // 352 x 240
  EXPECT_TRUE(model_.setEnabled(kSetResolution));
  ASSERT_EQ(model_.press(kSetResolution, 0), com::S_OK);
  EXPECT_FALSE(model_.setEnabled(kSetResolution));
  long h = 0, w = 0;
  EXPECT_TRUE(com::SUCCEEDED(config_->GetResolution(&h, &w)));
  EXPECT_EQ(w, 352);
  EXPECT_EQ(h, 240);
}

TEST_F(PageModel, GuestBoxFillsTheRestrictedLogin) {
  model_.guestChanged(true);
  EXPECT_EQ(model_.current().user, "plumb");
  EXPECT_TRUE(model_.setEnabled(kSetAccount));
  ASSERT_EQ(model_.press(kSetAccount, 0), com::S_OK);
  char user[20], pass[40];
  EXPECT_TRUE(com::SUCCEEDED(config_->GetAccount(user, sizeof user, pass, sizeof pass)));
  EXPECT_STREQ(user, "plumb");
  EXPECT_STREQ(pass, "");  // the guest login keeps no password
  model_.guestChanged(false);
  EXPECT_EQ(model_.current().user, "");
}

TEST_F(PageModel, CameraButtonsSetSignedSpeedsAndReleaseToZero) {
  EXPECT_EQ(model_.cameraButton(kLeft, true, 10, 64), com::E_ACCESSDENIED);  // no session: still computed
  EXPECT_EQ(model_.pan(), -64);
  model_.cameraButton(kTele, true, 10, 64);
  EXPECT_EQ(model_.zoom(), 10);
  model_.cameraButton(kLeft, false, 10, 64);
  EXPECT_EQ(model_.pan(), 0);
  EXPECT_EQ(model_.zoom(), 10);
}

TEST(PageModelConnect, RefusesAnObjectWithoutTheInterfaces) {
  PropertyPageModel m;
  EXPECT_EQ(m.connect(nullptr), com::E_POINTER);
}
