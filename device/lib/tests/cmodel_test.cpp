#include "device/lib/cmodel.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(ModelTable, HasTheShapeOfTheModelLine) {
  int n = 0;
  const CMODEL_Row* t = CMODEL_Table(&n);
  std::map<int, int> groups, subtypes;
  std::set<int> bits;
  int p2 = 0, four = 0, typed = 0, a = 0, b = 0, c = 0, d = 0, f = 0, ne = 0, ng = 0, spi = 0, ntw = 0;
  std::set<std::string> names;
  for (int i = 0; i < n; ++i) {
    const CMODEL_Row& r = t[i];
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    p2 += r.platform2;
    four += r.four_inputs;
    if (r.group >= 0) ++groups[r.group];
    if (r.type_bit) {
      ++typed;
      bits.insert(r.type_bit);
      EXPECT_EQ(r.type_bit & (r.type_bit - 1), 0) << r.name;
    }
    if (r.subtype) ++subtypes[r.subtype];
    a += !!(r.flags & CMODEL_F_A);
    b += !!(r.flags & CMODEL_F_B);
    c += !!(r.flags & CMODEL_F_C);
    d += !!(r.flags & CMODEL_F_D);
    f += !!(r.flags & CMODEL_F_F);
    ne += !!(r.flags & CMODEL_F_NOT_E);
    ng += !!(r.flags & CMODEL_F_NOT_G);
    spi += !!(r.flags & CMODEL_F_GPIOSPI);
    ntw += !!(r.flags & CMODEL_F_NO_TW9910);
    // Relations the classes keep.
    if (r.flags & CMODEL_F_F) {
      EXPECT_TRUE(r.platform2) << r.name;
    }
    if (r.flags & (CMODEL_F_D | CMODEL_F_NOT_E)) {
      EXPECT_TRUE(r.flags & CMODEL_F_NOT_G) << r.name;
    }
    EXPECT_EQ(CMODEL_GetChannelCount(r.name) == 4, CMODEL_HasTW2864(r.name, nullptr) == 1) << r.name;
  }
  EXPECT_GE(n, 45);
  EXPECT_EQ(p2, 6);
  EXPECT_EQ(four, 6);
  EXPECT_EQ(groups, (std::map<int, int>{{0, 4}, {1, 1}, {2, 5}, {3, 1}, {4, 2}, {5, 6}, {6, 1}, {7, 1}}));
  EXPECT_EQ(typed, 37);
  EXPECT_EQ(bits, (std::set<int>{1, 2, 4, 8, 64, 256, 512, 1024, 2048, 4096, 16384, 32768, 262144}));
  EXPECT_EQ(subtypes, (std::map<int, int>{{1, 9}, {2, 1}, {3, 3}}));
  EXPECT_EQ(std::vector<int>({a, b, c, d, f, ne, ng, spi, ntw}), std::vector<int>({4, 2, 3, 6, 3, 1, 15, 2, 7}));
}

TEST(ModelTable, FunctionsAnswerFromTheTable) {
  char path[17] = "";
  EXPECT_EQ(CMODEL_GetPlatform("QS4100"), 2);
  EXPECT_EQ(CMODEL_GetChannelCount("QS4000"), 4);
  EXPECT_EQ(CMODEL_GetGroupCode("QC2110D"), 2);
  EXPECT_EQ(CMODEL_GetGroupCode("QC1000"), 0);
  EXPECT_EQ(CMODEL_GetTypeBit("QC5300"), 262144);
  EXPECT_EQ(CMODEL_GetSubtypeCode("QB7210"), 3);
  EXPECT_EQ(CMODEL_IsNotFamilyE("QF9200"), 0);
  EXPECT_EQ(CMODEL_IsNotFamilyG("QP1100"), 0);
  EXPECT_EQ(CMODEL_HasGpioSpi("QZ8100", path), 1);
  EXPECT_STREQ(path, "/dev/gpiospi");
  EXPECT_EQ(CMODEL_HasTW9910("QD6100", path), 0);
  EXPECT_EQ(CMODEL_HasTW9910("K73M", path), 1);
  EXPECT_STREQ(path, "/dev/misc/tw9910");
  EXPECT_EQ(CMODEL_HasTW2864("QS4010A", path), 1);
  EXPECT_STREQ(path, "/dev/misc/tw2864");
}

TEST(ModelTable, UnknownEmptyAndWrongCaseNamesGetDefaults) {
  for (const char* name : {"", "qs4100", "QS4100 ", "nothing"}) {
    EXPECT_EQ(CMODEL_GetPlatform(name), 0) << name;
    EXPECT_EQ(CMODEL_GetChannelCount(name), 1) << name;
    EXPECT_EQ(CMODEL_GetGroupCode(name), 0) << name;
    EXPECT_EQ(CMODEL_GetTypeBit(name), 1) << name;
    EXPECT_EQ(CMODEL_GetSubtypeCode(name), 0) << name;
    EXPECT_EQ(CMODEL_IsFamilyA(name) + CMODEL_IsFamilyB(name) + CMODEL_IsFamilyC(name) + CMODEL_IsFamilyD(name) +
                  CMODEL_IsFamilyF(name),
              0);
    EXPECT_EQ(CMODEL_IsNotFamilyE(name), 1);
    EXPECT_EQ(CMODEL_IsNotFamilyG(name), 1);
    EXPECT_EQ(CMODEL_HasGpioSpi(name, nullptr), 0);
    EXPECT_EQ(CMODEL_HasTW9910(name, nullptr), 1);
    EXPECT_EQ(CMODEL_HasTW2864(name, nullptr), 0);
  }
  EXPECT_EQ(CMODEL_GetPlatform(nullptr), 0);
}

}  // namespace
