// DeviceList lookups, and the job status texts.
#include <gtest/gtest.h>

#include "management/core/device_job.h"
#include "management/core/device_job_status.h"
#include "management/core/device_list.h"

namespace mqt {
namespace {

TEST(DeviceList, FindsByKeyMacAndAddress) {
  DeviceList list;
  EXPECT_EQ(list.FindKeyByMac({1, 2, 3, 4, 5, 6}), -1);
  topq::TopqDeviceRecord a, b;
  a.mac = {1, 2, 3, 4, 5, 6};
  a.sender = {10, 0, 0, 5};
  b.mac = {1, 2, 3, 4, 5, 7};
  b.sender = {10, 0, 0, 5};
  list.Append(0, a);
  list.Append(1, 9, b);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindKeyByMac(b.mac), 1);
  EXPECT_EQ(list.FindKeyByAddress({10, 0, 0, 5}), 0);  // the first of two
  EXPECT_EQ(list.FindKeyByAddress({10, 0, 0, 6}), -1);
  ASSERT_NE(list.Find(1), nullptr);
  EXPECT_EQ(list.Find(1)->value, 9);
  EXPECT_EQ(list.Find(1)->status, 0);
  EXPECT_EQ(list.Find(2), nullptr);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(DeviceJobStatus, TextsOfBothJobs) {
  EXPECT_EQ(JobStatusText(JobKind::Update, 0), "update init");
  EXPECT_EQ(JobStatusText(JobKind::Factory, 100), "factorydefault complete.");
  EXPECT_EQ(JobStatusText(JobKind::Update, -1), "update error 'UPLOAD_TOOL -1'");
  EXPECT_EQ(JobStatusText(JobKind::Update, -7), "update error 'UPDATE_TIMEOUT'");
  EXPECT_EQ(JobStatusText(JobKind::Factory, -7), "factorydefault error 'FACTORY_TIMEOUT'");
  EXPECT_EQ(JobStatusText(JobKind::Update, -11), "update error 'UPGRADE_FAIL'");
  EXPECT_EQ(JobStatusText(JobKind::Update, 42), "");
}

TEST(DeviceJob, UpgradeCommandAndDeviceTypes) {
  EXPECT_EQ(UpgradeCommand(false), "/tmp/xupgrade -b &");
  EXPECT_EQ(UpgradeCommand(true), "/tmp/xupgrade -b -f  &");
  std::string prompt;
  ASSERT_TRUE(DeviceTypePrompt(0, prompt));
  EXPECT_EQ(prompt, "~ $");
  ASSERT_TRUE(DeviceTypePrompt(1, prompt));
  EXPECT_EQ(prompt, "#");
  EXPECT_FALSE(DeviceTypePrompt(256, prompt));  // no type chosen: the job is refused
  EXPECT_STREQ(DeviceTypeName(1), "KIRVAN");
}

}  // namespace
}  // namespace mqt
