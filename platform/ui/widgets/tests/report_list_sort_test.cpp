// Sorting a report list by row index: rows with equal or no data keep theirs, equal keys keep
// their order, and every cell moves with its row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/report_list.h"

namespace ui {
namespace {

TEST(ReportListSort, RowsByIndexKeepTheirDataAndEqualKeysTheirOrder) {
  Window host;
  ReportList list(&host, 1);
  list.InsertColumn(0, "Name", 100);
  list.InsertColumn(1, "Day", 50);
  const std::vector<std::string> names{"b", "a", "b", "c", "a"};
  for (int i = 0; i < 5; ++i) {
    list.InsertItem(i, names[i], i % 2);
    list.SetItemText(i, 1, std::to_string(i));
    list.SetItemData(i, i == 3 ? 0 : 7);  // data that cannot tell rows apart
  }
  list.SortRows([&](int a, int b) { return names[a] < names[b]; });
  std::vector<std::string> got;
  for (int r = 0; r < 5; ++r) got.push_back(list.GetItemText(r, 0) + list.GetItemText(r, 1));
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "a4", "b0", "b2", "c3"}));
  EXPECT_EQ(list.GetItemData(4), 0u);  // "c" was the row with data 0
  EXPECT_EQ(list.GetItemData(0), 7u);
  list.SortRows([](int a, int b) { return a > b; });  // reversed
  EXPECT_EQ(list.GetItemText(0, 0) + list.GetItemText(0, 1), "c3");
  EXPECT_EQ(list.GetItemCount(), 5);
}

}  // namespace
}  // namespace ui
