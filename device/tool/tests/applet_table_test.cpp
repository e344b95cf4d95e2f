#include <gtest/gtest.h>

#include "device/tool/applet_table.h"
#include "device/tool/traits.h"

using namespace mqt;

TEST(AppletTable, Placeholder) {
  selectToolBuild(ToolBuild::Kirvan);
  EXPECT_EQ(appletNames().size(), 23u);
}
