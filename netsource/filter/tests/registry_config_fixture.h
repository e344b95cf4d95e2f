// A source filter's configuration interface on a filter whose registry store is a file in a
// fresh folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "com/ptr.h"
#include "netsource/filter/filter_body.h"
#include "testing/temp_dir.h"

namespace filtertest {

class RegistryConfigTest : public ::testing::Test {
 protected:
  explicit RegistryConfigTest(const char* tag) : folder_(tag) {}
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    setenv("ZPT_REGISTRY_FILE", (folder_.path() + "/registry").c_str(), 1);
    ASSERT_EQ(zpt::CFilterBody::create(zpt::IZPTSourceConfig::iid, reinterpret_cast<void**>(config_.put())), com::S_OK);
  }
  void TearDown() override { config_ = {}; }
  zpt::test::TempDir folder_;
  com::ComPtr<zpt::IZPTSourceConfig> config_;
};

}  // namespace filtertest
