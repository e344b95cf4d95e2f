#include "ui/tree_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

namespace ui {
namespace {

constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;
constexpr int kDataRole = Qt::UserRole;

// Starts item drags and reports clicks with the item under the pointer.
class TreeInput final : public QObject {
 public:
  using QObject::QObject;
  std::function<bool(QEvent*)> handle;

 protected:
  bool eventFilter(QObject*, QEvent* e) override { return handle && handle(e); }
};

}  // namespace

TreeView::TreeView(Window* parent, int id) : Control(parent, id, new QTreeWidget) {
  tree()->setHeaderHidden(true);
  tree()->setColumnCount(1);
  WatchInput(tree()->viewport());
  auto* input = new TreeInput(this);
  tree()->viewport()->installEventFilter(input);
  input->handle = [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(e);
      pressAt_ = me->position().toPoint();
      pressed_ = me->button() == Qt::LeftButton;
      dragStarted_ = false;
      if (me->button() == Qt::RightButton) {
        // A right press selects the item under it.
        if (auto* item = tree()->itemAt(pressAt_)) tree()->setCurrentItem(item);
      }
    } else if (e->type() == QEvent::MouseMove && pressed_ && !dragStarted_) {
      auto* me = static_cast<QMouseEvent*>(e);
      if ((me->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        dragStarted_ = true;
        if (auto* item = tree()->itemAt(pressAt_)) {
          NotifyInfo n;
          n.code = TVN_BEGINDRAG;
          n.handle = H(item);
          n.point = FromQPoint(tree()->viewport()->mapTo(this, pressAt_));
          NotifyParent(n);
          return true;
        }
      }
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(e);
      const bool wasDrag = dragStarted_;
      pressed_ = false;
      dragStarted_ = false;
      if (wasDrag) return false;
      NotifyInfo n;
      n.code = me->button() == Qt::RightButton ? NM_RCLICK : NM_CLICK;
      n.handle = H(tree()->itemAt(me->position().toPoint()));
      n.point = FromQPoint(tree()->viewport()->mapTo(this, me->position().toPoint()));
      NotifyParent(n);
    } else if (e->type() == QEvent::MouseButtonDblClick) {
      auto* me = static_cast<QMouseEvent*>(e);
      NotifyInfo n;
      n.code = NM_DBLCLK;
      n.handle = H(tree()->itemAt(me->position().toPoint()));
      n.point = FromQPoint(tree()->viewport()->mapTo(this, me->position().toPoint()));
      NotifyParent(n);
    }
    return false;
  };
  QObject::connect(tree(), &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                     if (before) ApplyImage(before, false);
                     if (now) ApplyImage(now, true);
                     if (quiet_) return;
                     NotifyInfo n;
                     n.code = TVN_SELCHANGED;
                     n.handle = H(now);
                     NotifyParent(n);
                   });
  auto expanded = [this](QTreeWidgetItem* item) {
    NotifyInfo n;
    n.code = TVN_ITEMEXPANDED;
    n.handle = H(item);
    NotifyParent(n);
  };
  QObject::connect(tree(), &QTreeWidget::itemExpanded, this, expanded);
  QObject::connect(tree(), &QTreeWidget::itemCollapsed, this, expanded);
}

QTreeWidget* TreeView::tree() const { return static_cast<QTreeWidget*>(inner()); }

bool TreeView::Contains(TreeItem item) const {
  if (item == kTreeRoot) return false;
  for (QTreeWidgetItemIterator it(tree()); *it; ++it)
    if (H(*it) == item) return true;
  return false;
}

TreeItem TreeView::InsertItem(const std::string& text, int image, int selectedImage, TreeItem parent, TreeItem after) {
  if (parent != kTreeRoot && !Contains(parent)) return 0;
  auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(text)));
  item->setData(0, kImageRole, image);
  item->setData(0, kSelImageRole, selectedImage);
  QTreeWidgetItem* p = parent == kTreeRoot ? tree()->invisibleRootItem() : Q(parent);
  int index = p->childCount();
  if (after == kTreeRoot) {
    index = 0;
  } else if (after != kTreeLast) {
    for (int i = 0; i < p->childCount(); ++i)
      if (H(p->child(i)) == after) index = i + 1;
  }
  quiet_ = true;
  p->insertChild(index, item);
  quiet_ = false;
  ApplyImage(item, false);
  return H(item);
}

void TreeView::CollectPostOrder(QTreeWidgetItem* item, std::vector<TreeItem>& out) {
  for (int i = 0; i < item->childCount(); ++i) CollectPostOrder(item->child(i), out);
  out.push_back(H(item));
}

void TreeView::NotifyDeleted(const std::vector<TreeItem>& items) {
  for (TreeItem gone : items) {
    NotifyInfo n;
    n.code = TVN_DELETEITEM;
    n.handle = gone;
    NotifyParent(n);
  }
}

bool TreeView::DeleteItem(TreeItem item) {
  if (!Contains(item)) return false;
  std::vector<TreeItem> gone;
  CollectPostOrder(Q(item), gone);
  for (TreeItem g : gone)
    if (highlight_ == Q(g)) highlight_ = nullptr;
  quiet_ = true;
  delete Q(item);
  quiet_ = false;
  NotifyDeleted(gone);
  return true;
}

void TreeView::DeleteAllItems() {
  std::vector<TreeItem> gone;
  for (int i = 0; i < tree()->topLevelItemCount(); ++i) CollectPostOrder(tree()->topLevelItem(i), gone);
  highlight_ = nullptr;
  quiet_ = true;
  tree()->clear();
  quiet_ = false;
  NotifyDeleted(gone);
}

std::string TreeView::GetItemText(TreeItem item) const {
  return Contains(item) ? Q(item)->text(0).toStdString() : std::string();
}

bool TreeView::SetItemText(TreeItem item, const std::string& text) {
  if (!Contains(item)) return false;
  Q(item)->setText(0, QString::fromStdString(text));
  return true;
}

bool TreeView::SetItemImage(TreeItem item, int image, int selectedImage) {
  if (!Contains(item)) return false;
  Q(item)->setData(0, kImageRole, image);
  Q(item)->setData(0, kSelImageRole, selectedImage);
  ApplyImage(Q(item), tree()->currentItem() == Q(item));
  return true;
}

int TreeView::GetItemImage(TreeItem item) const { return Contains(item) ? Q(item)->data(0, kImageRole).toInt() : -1; }

void TreeView::SetItemData(TreeItem item, std::uintptr_t data) {
  if (Contains(item)) Q(item)->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
}

std::uintptr_t TreeView::GetItemData(TreeItem item) const {
  return Contains(item) ? static_cast<std::uintptr_t>(Q(item)->data(0, kDataRole).toULongLong()) : 0;
}

TreeItem TreeView::GetParentItem(TreeItem item) const { return Contains(item) ? H(Q(item)->parent()) : 0; }

TreeItem TreeView::GetChildItem(TreeItem item) const {
  if (item == kTreeRoot) return H(tree()->topLevelItem(0));
  return Contains(item) && Q(item)->childCount() ? H(Q(item)->child(0)) : 0;
}

TreeItem TreeView::GetNextSiblingItem(TreeItem item) const {
  if (!Contains(item)) return 0;
  QTreeWidgetItem* p = Q(item)->parent() ? Q(item)->parent() : tree()->invisibleRootItem();
  const int i = p->indexOfChild(Q(item));
  return i + 1 < p->childCount() ? H(p->child(i + 1)) : 0;
}

bool TreeView::ItemHasChildren(TreeItem item) const { return Contains(item) && Q(item)->childCount() > 0; }
void TreeView::Expand(TreeItem item, bool expand) {
  if (Contains(item)) Q(item)->setExpanded(expand);
}
bool TreeView::IsExpanded(TreeItem item) const { return Contains(item) && Q(item)->isExpanded(); }
TreeItem TreeView::GetSelectedItem() const { return H(tree()->currentItem()); }

void TreeView::SelectItem(TreeItem item) {
  quiet_ = true;
  tree()->setCurrentItem(Contains(item) ? Q(item) : nullptr);
  quiet_ = false;
}

void TreeView::SetDropHighlight(TreeItem item) {
  if (highlight_) highlight_->setBackground(0, QBrush());
  highlight_ = Contains(item) ? Q(item) : nullptr;
  if (highlight_) highlight_->setBackground(0, tree()->palette().highlight());
}

TreeItem TreeView::HitTest(Point client) const {
  const QPoint p = tree()->viewport()->mapFrom(this, ToQPoint(client));
  return H(tree()->itemAt(p));
}

TreeItem TreeView::HitTest(Point client, unsigned* flags) const {
  const QPoint p = tree()->viewport()->mapFrom(this, ToQPoint(client));
  QTreeWidgetItem* item = tree()->itemAt(p);
  unsigned f = TVHT_NOWHERE;
  if (item) {
    const QRect cell = tree()->visualItemRect(item);
    const int icon = item->icon(0).isNull() ? 0 : tree()->iconSize().width() + 4;
    const int text = tree()->fontMetrics().horizontalAdvance(item->text(0)) + 6;
    if (p.x() < cell.left()) f = TVHT_ONITEMINDENT;
    else if (p.x() < cell.left() + icon) f = TVHT_ONITEMICON;
    else if (p.x() < cell.left() + icon + text) f = TVHT_ONITEMLABEL;
    else f = TVHT_ONITEMRIGHT;
  }
  if (flags) *flags = f;
  return H(item);
}

void TreeView::EnsureVisible(TreeItem item) {
  if (!Contains(item)) return;
  for (QTreeWidgetItem* p = Q(item)->parent(); p; p = p->parent()) p->setExpanded(true);
  tree()->scrollToItem(Q(item));
}

Rect TreeView::GetItemRect(TreeItem item) const {
  if (!Contains(item)) return {};
  const QRect r = tree()->visualItemRect(Q(item));
  return Rect::FromQRect(QRect(tree()->viewport()->mapTo(this, r.topLeft()), r.size()));
}

void TreeView::SetImageList(const Bitmap& strip, int imageWidth, COLORREF transparent) {
  images_ = strip.WithTransparentColour(transparent);
  imageWidth_ = imageWidth;
  tree()->setIconSize(QSize(imageWidth, strip.Height()));
  for (QTreeWidgetItemIterator it(tree()); *it; ++it) ApplyImage(*it, *it == tree()->currentItem());
}

void TreeView::SetColors(COLORREF text, COLORREF background) {
  QPalette p = tree()->palette();
  p.setColor(QPalette::Text, ToQColor(text));
  p.setColor(QPalette::Base, ToQColor(background));
  tree()->setPalette(p);
}

void TreeView::ApplyImage(QTreeWidgetItem* item, bool selected) {
  const int image = item->data(0, selected ? kSelImageRole : kImageRole).toInt();
  const Bitmap cell = images_.Cell(image, imageWidth_);
  item->setIcon(0, cell.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(cell.image())));
}

}  // namespace ui
