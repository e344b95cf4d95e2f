#include "manager/ui/sort_list_ctrl.h"

#include <QHeaderView>
#include <QString>
#include <QTreeWidget>

#include <vector>

namespace mgr {

void CSortListCtrl::Subclass(const TextLookup& lookup, int firstNumber, const ui::Bitmap& images) {
  if (!connected_) {
    connected_ = true;
    QObject::connect(tree()->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  }
  if (columnSet_ != kScheduleColumns) return;
  const ui::Bitmap strip = images.IsNull() ? ui::Bitmap::FromResource(kImageResource) : images;
  if (!strip.IsNull()) SetImageList(strip, kImageWidth, 0x000000);
  SetFullRowSelect(true);
  SetHeaderDragDrop(true);
  static const struct {
    const char* text;
    int width;
  } columns[] = {{"Server Name", 120}, {"Channel", 50}, {"Day", 50}, {"Start Time", 140}, {"Period", 70}};
  for (int i = 0; i < 5; ++i) {
    const std::string text = lookup ? lookup(firstNumber + i, columns[i].text) : columns[i].text;
    InsertColumn(i, text, columns[i].width, ui::LVCFMT_LEFT);
  }
}

void CSortListCtrl::SortByColumn(int column) {
  struct SortRecord {
    std::uintptr_t data;
    QString text;
  };
  const int rows = GetItemCount();
  std::vector<SortRecord> records(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    records[r] = {GetItemData(r), QString::fromStdString(GetItemText(r, column))};
    SetItemData(r, static_cast<std::uintptr_t>(r));  // the row's record while sorting
  }
  const bool ascending = ascending_;
  SortItems([&](std::uintptr_t a, std::uintptr_t b) {
    const int c = QString::compare(records[a].text, records[b].text, Qt::CaseInsensitive);
    return ascending ? c < 0 : c > 0;
  });
  for (int r = 0; r < rows; ++r) SetItemData(r, records[GetItemData(r)].data);
  ascending_ = !ascending_;
}

}  // namespace mgr
