#include "ui/report_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

constexpr int kProgressRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole;

// Draws a progress bar where a cell carries a percentage.
class ProgressDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const QVariant v = index.data(kProgressRole);
    if (!v.isValid()) {
      // The grid lines' style sheet leaves a cell's own background out: paint it first.
      const QVariant bg = index.data(Qt::BackgroundRole);
      if (bg.canConvert<QBrush>() && !(opt.state & QStyle::State_Selected)) p->fillRect(opt.rect, bg.value<QBrush>());
      QStyledItemDelegate::paint(p, opt, index);
      return;
    }
    const int pct = std::clamp(v.toInt(), 0, 100);
    const QRect r = opt.rect.adjusted(1, 1, -1, -1);
    p->fillRect(r, QColor(255, 255, 255));
    p->fillRect(QRect(r.x(), r.y(), r.width() * pct / 100, r.height()), QColor(0, 160, 0));
    p->setPen(QColor(0, 0, 0));
    p->drawText(r, Qt::AlignCenter, QStringLiteral("%1%").arg(pct));
  }
};

}  // namespace

ReportList::ReportList(Window* parent, int id) : Control(parent, id, new QTreeWidget) {
  tree()->setRootIsDecorated(false);
  tree()->setUniformRowHeights(true);
  tree()->setColumnCount(0);
  tree()->setItemDelegate(new ProgressDelegate(tree()));
  tree()->header()->setSectionsClickable(true);
  tree()->header()->setStretchLastSection(false);
  WatchInput(tree()->viewport());
  QObject::connect(tree()->header(), &QHeaderView::sectionClicked, this, [this](int col) {
    if (col == 0 && headerCheck_) SetHeaderChecked(!headerChecked_);
    NotifyInfo n;
    n.code = LVN_COLUMNCLICK;
    n.subItem = col;
    NotifyParent(n);
  });
  auto cellNotice = [this](int code) {
    return [this, code](QTreeWidgetItem* item, int col) {
      NotifyInfo n;
      n.code = code;
      n.item = tree()->indexOfTopLevelItem(item);
      n.subItem = col;
      NotifyParent(n);
    };
  };
  QObject::connect(tree(), &QTreeWidget::itemClicked, this, cellNotice(NM_CLICK));
  QObject::connect(tree(), &QTreeWidget::itemDoubleClicked, this, cellNotice(NM_DBLCLK));
  QObject::connect(tree(), &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int col) {
    if (quiet_ || col != 0 || !checkBoxes_) return;
    NotifyInfo n;
    n.code = LVN_CHECKTOGGLED;
    n.item = tree()->indexOfTopLevelItem(item);
    n.subItem = 0;
    NotifyParent(n);
  });
  QObject::connect(tree(), &QTreeWidget::itemSelectionChanged, this, [this] {
    if (quiet_) return;
    NotifyInfo n;
    n.code = LVN_ITEMCHANGED;
    n.item = GetSelectedRow();
    NotifyParent(n);
  });
  tree()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(tree(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    NotifyInfo n;
    n.code = NM_RCLICK;
    const QModelIndex idx = tree()->indexAt(p);
    n.item = idx.isValid() ? idx.row() : -1;
    n.subItem = idx.isValid() ? idx.column() : -1;
    n.point = FromQPoint(tree()->viewport()->mapTo(this, p));
    NotifyParent(n);
  });
}

QTreeWidget* ReportList::tree() const { return static_cast<QTreeWidget*>(inner()); }
QTreeWidgetItem* ReportList::Row(int row) const { return tree()->topLevelItem(row); }

int ReportList::InsertColumn(int index, const std::string& text, int width, int format) {
  const int n = tree()->columnCount();
  index = std::clamp(index, 0, n);
  tree()->setColumnCount(n + 1);
  auto* header = tree()->headerItem();
  for (int c = n; c > index; --c) header->setText(c, header->text(c - 1));
  header->setText(index, QString::fromStdString(text));
  const Qt::Alignment align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                              : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
  header->setTextAlignment(index, align | Qt::AlignVCenter);
  tree()->setColumnWidth(index, width);
  return index;
}

int ReportList::ColumnCount() const { return tree()->columnCount(); }

int ReportList::InsertItem(int row, const std::string& text, int image) {
  quiet_ = true;
  row = std::clamp(row, 0, tree()->topLevelItemCount());
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(text));
  if (checkBoxes_) item->setCheckState(0, Qt::Unchecked);
  tree()->insertTopLevelItem(row, item);
  quiet_ = false;
  if (image >= 0) SetItemImage(row, image);
  return row;
}

bool ReportList::SetItemText(int row, int column, const std::string& text) {
  auto* item = Row(row);
  if (!item || column < 0 || column >= tree()->columnCount()) return false;
  quiet_ = true;
  item->setText(column, QString::fromStdString(text));
  quiet_ = false;
  return true;
}

std::string ReportList::GetItemText(int row, int column) const {
  auto* item = Row(row);
  return item ? item->text(column).toStdString() : std::string();
}

void ReportList::SetItemData(int row, std::uintptr_t data) {
  if (auto* item = Row(row)) {
    quiet_ = true;
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    quiet_ = false;
  }
}

std::uintptr_t ReportList::GetItemData(int row) const {
  auto* item = Row(row);
  return item ? static_cast<std::uintptr_t>(item->data(0, kDataRole).toULongLong()) : 0;
}

bool ReportList::DeleteItem(int row) {
  auto* item = Row(row);
  if (!item) return false;
  quiet_ = true;
  delete item;
  quiet_ = false;
  return true;
}

void ReportList::DeleteAllItems() {
  quiet_ = true;
  tree()->clear();
  quiet_ = false;
}

int ReportList::GetItemCount() const { return tree()->topLevelItemCount(); }

int ReportList::GetSelectedRow() const {
  const auto sel = tree()->selectedItems();
  return sel.isEmpty() ? -1 : tree()->indexOfTopLevelItem(sel.front());
}

void ReportList::SelectRow(int row) {
  quiet_ = true;
  tree()->clearSelection();
  if (auto* item = Row(row)) {
    item->setSelected(true);
    tree()->setCurrentItem(item);
  }
  quiet_ = false;
}

void ReportList::SetImageList(const Bitmap& strip, int imageWidth, std::optional<COLORREF> transparent) {
  images_ = transparent ? strip.WithTransparentColour(*transparent) : strip;
  imageWidth_ = imageWidth;
  if (imageWidth > 0) tree()->setIconSize(QSize(imageWidth, strip.Height()));
}

void ReportList::SetItemImage(int row, int image) {
  auto* item = Row(row);
  if (!item) return;
  const Bitmap cell = images_.Cell(image, imageWidth_);
  quiet_ = true;
  item->setIcon(0, cell.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(cell.image())));
  quiet_ = false;
}

void ReportList::EnableCheckBoxes(bool on) {
  checkBoxes_ = on;
  quiet_ = true;
  for (int r = 0; r < GetItemCount(); ++r) {
    if (on) Row(r)->setCheckState(0, Qt::Unchecked);
    else Row(r)->setData(0, Qt::CheckStateRole, QVariant());
  }
  quiet_ = false;
}

bool ReportList::GetCheck(int row) const {
  auto* item = Row(row);
  return item && item->checkState(0) == Qt::Checked;
}

void ReportList::SetCheck(int row, bool checked) {
  if (auto* item = Row(row)) {
    quiet_ = true;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    quiet_ = false;
  }
}

void ReportList::SetCellColors(int row, int column, COLORREF text, COLORREF background) {
  if (auto* item = Row(row)) {
    quiet_ = true;
    item->setForeground(column, ToQColor(text));
    item->setBackground(column, ToQColor(background));
    quiet_ = false;
  }
}

void ReportList::SetProgress(int row, int column, int percent) {
  if (auto* item = Row(row)) {
    quiet_ = true;
    item->setData(column, kProgressRole, percent < 0 ? QVariant() : QVariant(percent));
    quiet_ = false;
  }
}

void ReportList::SetFullRowSelect(bool on) {
  tree()->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ReportList::SetGridLines(bool on) {
  tree()->setStyleSheet(
      on ? QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }")
         : QString());
}

void ReportList::SetHeaderDragDrop(bool on) { tree()->header()->setSectionsMovable(on); }

void ReportList::SortItems(const std::function<bool(std::uintptr_t, std::uintptr_t)>& less) {
  quiet_ = true;
  // All rows out and back in one step each: taking them one by one costs a model change each.
  QList<QTreeWidgetItem*> taken = tree()->invisibleRootItem()->takeChildren();
  std::vector<QTreeWidgetItem*> rows(taken.begin(), taken.end());
  std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return less(static_cast<std::uintptr_t>(a->data(0, kDataRole).toULongLong()),
                static_cast<std::uintptr_t>(b->data(0, kDataRole).toULongLong()));
  });
  tree()->addTopLevelItems(QList<QTreeWidgetItem*>(rows.begin(), rows.end()));
  quiet_ = false;
}

void ReportList::SortRows(const std::function<bool(int, int)>& less) {
  quiet_ = true;
  QList<QTreeWidgetItem*> taken = tree()->invisibleRootItem()->takeChildren();
  std::vector<int> order(static_cast<std::size_t>(taken.size()));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), less);
  QList<QTreeWidgetItem*> sorted;
  sorted.reserve(taken.size());
  for (int i : order) sorted.push_back(taken[i]);
  tree()->addTopLevelItems(sorted);
  quiet_ = false;
}

}  // namespace ui
