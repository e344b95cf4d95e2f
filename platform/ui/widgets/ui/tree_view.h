// A tree with images per item. Items are opaque handles (TreeItem, 0 = none).
// Notifies the parent by WM_NOTIFY: TVN_SELCHANGED, NM_CLICK, NM_DBLCLK, NM_RCLICK
// (handle: the item under the pointer, point: client point), TVN_BEGINDRAG (a drag of
// an item with the left button), TVN_ITEMEXPANDED, and TVN_DELETEITEM for every item that
// went (its children first), once it is out of the tree (handle: the item that was).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

using TreeItem = std::uintptr_t;
constexpr TreeItem kTreeRoot = 0;
constexpr TreeItem kTreeLast = ~static_cast<TreeItem>(0);

// Which part of an item a point hits (the TVHT_ values).
constexpr unsigned TVHT_NOWHERE = 0x0001;
constexpr unsigned TVHT_ONITEMICON = 0x0002;
constexpr unsigned TVHT_ONITEMLABEL = 0x0004;
constexpr unsigned TVHT_ONITEMINDENT = 0x0008;
constexpr unsigned TVHT_ONITEMRIGHT = 0x0020;
constexpr unsigned TVHT_ONITEMSTATEICON = 0x0040;
constexpr unsigned TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

class TreeView : public Control {
 public:
  TreeView(Window* parent, int id);
  // Inserts under parent (kTreeRoot: top level) after `after` (kTreeLast: at the end;
  // kTreeRoot: first).
  TreeItem InsertItem(const std::string& text, int image, int selectedImage, TreeItem parent = kTreeRoot,
                      TreeItem after = kTreeLast);
  bool DeleteItem(TreeItem item);
  void DeleteAllItems();
  std::string GetItemText(TreeItem item) const;
  bool SetItemText(TreeItem item, const std::string& text);
  bool SetItemImage(TreeItem item, int image, int selectedImage);
  int GetItemImage(TreeItem item) const;
  void SetItemData(TreeItem item, std::uintptr_t data);
  std::uintptr_t GetItemData(TreeItem item) const;
  TreeItem GetParentItem(TreeItem item) const;
  TreeItem GetChildItem(TreeItem item) const;  // first child; kTreeRoot: first top item
  TreeItem GetNextSiblingItem(TreeItem item) const;
  bool ItemHasChildren(TreeItem item) const;
  void Expand(TreeItem item, bool expand);
  bool IsExpanded(TreeItem item) const;
  TreeItem GetSelectedItem() const;
  void SelectItem(TreeItem item);
  void SetDropHighlight(TreeItem item);  // 0 clears
  TreeItem HitTest(Point client) const;
  // The item and the part of it under a point (flags: TVHT_*).
  TreeItem HitTest(Point client, unsigned* flags) const;
  // Expands the item's parents and scrolls it into view.
  void EnsureVisible(TreeItem item);
  Rect GetItemRect(TreeItem item) const;  // client coordinates
  void SetImageList(const Bitmap& strip, int imageWidth, COLORREF transparent);
  void SetColors(COLORREF text, COLORREF background);

 protected:
  QTreeWidget* tree() const;
  static QTreeWidgetItem* Q(TreeItem item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
  static TreeItem H(QTreeWidgetItem* item) { return reinterpret_cast<TreeItem>(item); }
  void ApplyImage(QTreeWidgetItem* item, bool selected);
  bool Contains(TreeItem item) const;
  void NotifyDeleted(const std::vector<TreeItem>& items);
  static void CollectPostOrder(QTreeWidgetItem* item, std::vector<TreeItem>& out);

 private:
  Bitmap images_;
  int imageWidth_ = 0;
  QTreeWidgetItem* highlight_ = nullptr;
  QPoint pressAt_;
  bool pressed_ = false;
  bool dragStarted_ = false;
  bool quiet_ = false;
};

}  // namespace ui
