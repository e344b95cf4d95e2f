#include "manager/ui/sort_list_ctrl.h"

#include <QHeaderView>
#include <QString>
#include <QTreeWidget>

#include <vector>

namespace mgr {

void CSortListCtrl::Subclass(const TextLookup& lookup, int firstNumber, const ui::Bitmap& images) {
  if (!connected_) {
    connected_ = true;
    QObject::connect(tree()->header(), &QHeaderView::sectionClicked, this,
                     [this](int column) { SortByColumn(column); });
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

// The rows' texts of the column taken once, then the rows ordered by them; each row keeps its
// own data (no sort record replaces it).
void CSortListCtrl::SortByColumn(int column) {
  const int rows = GetItemCount();
  std::vector<QString> texts(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) texts[r] = QString::fromStdString(GetItemText(r, column));
  const bool ascending = ascending_;
  SortRows([&](int a, int b) {
    const int c = QString::compare(texts[a], texts[b], Qt::CaseInsensitive);
    return ascending ? c < 0 : c > 0;
  });
  ascending_ = !ascending_;
}

}  // namespace mgr
