// ReportList's header check box, cell tool tips and locked redraw.
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>

#include "ui/report_list.h"

namespace ui {
namespace {

QIcon checkIcon(QWidget* w, bool checked) {
  QPixmap pm(14, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QStyleOptionButton o;
  o.rect = QRect(0, 0, 14, 14);
  o.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
  w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, w);
  return QIcon(pm);
}

}  // namespace

void ReportList::SetCellToolTip(int row, int column, const std::string& text) {
  if (auto* item = Row(row)) {
    quiet_ = true;
    item->setToolTip(column, QString::fromStdString(text));
    quiet_ = false;
  }
}

std::string ReportList::GetCellToolTip(int row, int column) const {
  auto* item = Row(row);
  return item ? item->toolTip(column).toStdString() : std::string();
}

void ReportList::SetRedraw(bool on) {
  tree()->setUpdatesEnabled(on);
  if (on) tree()->viewport()->update();
}

void ReportList::EnableHeaderCheckBox(bool on) {
  headerCheck_ = on;
  tree()->headerItem()->setIcon(0, on ? checkIcon(tree(), headerChecked_) : QIcon());
}

void ReportList::SetHeaderChecked(bool checked) {
  headerChecked_ = checked;
  if (headerCheck_) tree()->headerItem()->setIcon(0, checkIcon(tree(), checked));
}

}  // namespace ui
