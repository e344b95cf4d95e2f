// The version values the build gave each deliverable, as the About boxes read them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "win/file_version_info.h"

namespace mgr {
namespace {

std::string Canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

struct Deliverable {
  const char* path;
  std::uint32_t translation;
  const char* description;
  const char* originalName;
  const char* internalName;
  std::string company, product, fileVersion, productVersion, copyright;
};

TEST(DeliverableVersion, ReadsTheValuesTheBuildGaveEachDeliverable) {
  const std::string copyright = std::string("Copyright (C) ") + MGR_TEST_YEAR + " " + MGR_TEST_COMPANY;
  const Deliverable cases[] = {
      {MGR_TEST_NETSOURCE, 0x040904B0, "ZPTNet H.264 Source Filter", "ZPTNetSource.ax", "ZPTNetSource",
       MGR_TEST_COMPANY, MGR_TEST_PRODUCT, MGR_TEST_VERSION, MGR_TEST_VERSION, copyright},
      {MGR_TEST_VIEWERCTRL, 0x040904B0, "ZPTViewerCtrl ActiveX Control module", "ZPTViewerCtrl.ocx", "ZPTViewerCtrl",
       MGR_TEST_COMPANY, MGR_TEST_PRODUCT, MGR_TEST_VERSION, MGR_TEST_VERSION, copyright},
      {MGR_TEST_TOPQM, 0x040904B0, "TOPQ device discovery module", "TOPQM.dll", "TOPQM", MGR_TEST_COMPANY,
       MGR_TEST_PRODUCT, MGR_TEST_VERSION, MGR_TEST_VERSION, copyright},
  };
  for (const Deliverable& c : cases) {
    SCOPED_TRACE(c.path);
    win::CFileVersionInfo v;
    char path[512];
    ASSERT_TRUE(v.Open(c.path, path, sizeof path));
    EXPECT_EQ(path, Canonical(c.path));
    EXPECT_EQ(v.translation(), c.translation);
    EXPECT_EQ(v.GetFileDescription(), c.description);
    EXPECT_EQ(v.GetOriginalFileName(), c.originalName);
    EXPECT_EQ(v.GetInternalName(), c.internalName);
    EXPECT_EQ(v.GetCompanyName(), c.company);
    EXPECT_EQ(v.GetProductName(), c.product);
    EXPECT_EQ(v.GetFileVersion(), c.fileVersion);
    EXPECT_EQ(v.GetProductVersion(), c.productVersion);
    EXPECT_EQ(v.GetLegalCopyright(), c.copyright);
    v.Close();
    EXPECT_FALSE(v.IsOpen());
    EXPECT_EQ(v.translation(), 0u);
  }
}

}  // namespace
}  // namespace mgr
