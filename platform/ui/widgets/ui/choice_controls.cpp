#include "ui/choice_controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>

namespace ui {

ComboBox::ComboBox(Window* parent, int id, std::uint32_t style) : Control(parent, id, new QComboBox) {
  combo()->setEditable((style & 0x3) == CBS_DROPDOWN);
  QObject::connect(combo(), QOverload<int>::of(&QComboBox::activated), this, [this] { NotifyCommand(CBN_SELCHANGE); });
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(inner()); }
int ComboBox::AddString(const std::string& text) {
  combo()->addItem(QString::fromStdString(text));
  return combo()->count() - 1;
}
int ComboBox::InsertString(int index, const std::string& text) {
  if (index < 0 || index > combo()->count()) index = combo()->count();
  combo()->insertItem(index, QString::fromStdString(text));
  return index;
}
void ComboBox::DeleteString(int index) { combo()->removeItem(index); }
void ComboBox::ResetContent() { combo()->clear(); }
int ComboBox::GetCount() const { return combo()->count(); }
int ComboBox::GetCurSel() const { return combo()->currentIndex(); }
int ComboBox::SetCurSel(int index) {
  if (index < 0 || index >= combo()->count()) {
    combo()->setCurrentIndex(-1);
    return CB_ERR;
  }
  combo()->setCurrentIndex(index);
  return index;
}
std::string ComboBox::GetLBText(int index) const { return combo()->itemText(index).toStdString(); }
int ComboBox::FindStringExact(const std::string& text) const {
  return combo()->findText(QString::fromStdString(text), Qt::MatchFixedString);
}
void ComboBox::SetItemData(int index, std::uintptr_t data) {
  combo()->setItemData(index, QVariant::fromValue<qulonglong>(data));
}
std::uintptr_t ComboBox::GetItemData(int index) const {
  return static_cast<std::uintptr_t>(combo()->itemData(index).toULongLong());
}
void ComboBox::SetItemImage(int index, const Bitmap& image) {
  if (index < 0 || index >= combo()->count()) return;
  combo()->setItemIcon(index, image.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(image.image())));
  if (!image.IsNull()) combo()->setIconSize(QSize(image.Width(), image.Height()));
}

void ComboBox::SetDroppedWidth(int width) { combo()->view()->setMinimumWidth(width); }
std::string ComboBox::Text() const { return combo()->currentText().toStdString(); }
void ComboBox::ApplyText(const std::string& text) {
  if (combo()->isEditable()) combo()->setEditText(QString::fromStdString(text));
}

ListBox::ListBox(Window* parent, int id) : Control(parent, id, new QListWidget) {
  WatchInput(list()->viewport());
  QObject::connect(list(), &QListWidget::currentRowChanged, this, [this] {
    if (!quiet_) NotifyCommand(LBN_SELCHANGE);
  });
  QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this] { NotifyCommand(LBN_DBLCLK); });
}

QListWidget* ListBox::list() const { return static_cast<QListWidget*>(inner()); }
int ListBox::AddString(const std::string& text) {
  list()->addItem(QString::fromStdString(text));
  return list()->count() - 1;
}
void ListBox::DeleteString(int index) {
  quiet_ = true;
  delete list()->takeItem(index);
  quiet_ = false;
}
void ListBox::ResetContent() {
  quiet_ = true;
  list()->clear();
  quiet_ = false;
}
int ListBox::GetCount() const { return list()->count(); }
int ListBox::GetCurSel() const { return list()->currentRow(); }
int ListBox::SetCurSel(int index) {
  quiet_ = true;
  const bool ok = index >= 0 && index < list()->count();
  list()->setCurrentRow(ok ? index : -1);
  quiet_ = false;
  return ok ? index : LB_ERR;
}
std::string ListBox::GetText(int index) const {
  auto* item = list()->item(index);
  return item ? item->text().toStdString() : std::string();
}
void ListBox::SetItemData(int index, std::uintptr_t data) {
  if (auto* item = list()->item(index)) item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
}
std::uintptr_t ListBox::GetItemData(int index) const {
  auto* item = list()->item(index);
  return item ? static_cast<std::uintptr_t>(item->data(Qt::UserRole).toULongLong()) : 0;
}

}  // namespace ui
