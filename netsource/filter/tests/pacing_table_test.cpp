#include <gtest/gtest.h>

#include "netsource/filter/pacing_table.h"

using namespace zpt;

TEST(PacingTable, TableEntriesFollowTheRates) {
  struct Case {
    int fps;
    int depth;
    int wait;
  };
  const Case cases[] = {{25, 0, 43}, {25, 20, 9}, {5, 6, 110}, {5, 0, 192}, {30, 3, 33}, {0, 0, 33}, {40, 0, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    EXPECT_EQ(pacingFor(c.fps)[std::size_t(c.depth)], c.wait);
  }
}

TEST(PacingTable, TenFramesUseTheLowRateTableElevenTheHighRate) {
  EXPECT_TRUE(usesLowRateTable(10));
  EXPECT_FALSE(usesLowRateTable(11));
  EXPECT_FALSE(usesLowRateTable(0));
  EXPECT_EQ(pacingFor(10), lowRatePacing(10));
  EXPECT_EQ(pacingFor(11), highRatePacing(11));
}

TEST(PacingTable, StepsAreBounded) {
  EXPECT_EQ(pacedStep(3), 3);
  EXPECT_EQ(pacedStep(0), 1);
  EXPECT_EQ(pacedStep(-5), 1);
  EXPECT_EQ(pacedStep(100000), 1);  // a restart of the device's numbering waits one step
}
