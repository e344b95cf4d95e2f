// A report-style list: columns with header clicks, rows with icons, per-row data,
// optional check boxes, per-cell colours and progress cells.
// Notifies the parent by WM_NOTIFY: LVN_COLUMNCLICK (subItem: the column), NM_CLICK,
// NM_DBLCLK, NM_RCLICK (item, subItem), LVN_ITEMCHANGED (selection), LVN_CHECKTOGGLED.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

class ReportList : public Control {
 public:
  ReportList(Window* parent, int id);
  int InsertColumn(int index, const std::string& text, int width, int format = LVCFMT_LEFT);
  int ColumnCount() const;
  // Returns the row index; image -1 for none.
  int InsertItem(int row, const std::string& text, int image = -1);
  bool SetItemText(int row, int column, const std::string& text);
  std::string GetItemText(int row, int column) const;
  void SetItemData(int row, std::uintptr_t data);
  std::uintptr_t GetItemData(int row) const;
  bool DeleteItem(int row);
  void DeleteAllItems();
  int GetItemCount() const;
  int GetSelectedRow() const;
  void SelectRow(int row);
  // Images come from a strip of cells imageWidth wide; pixels of the transparent
  // colour (when given) are left out.
  void SetImageList(const Bitmap& strip, int imageWidth, std::optional<COLORREF> transparent = std::nullopt);
  void SetItemImage(int row, int image);
  void EnableCheckBoxes(bool on);
  bool GetCheck(int row) const;
  void SetCheck(int row, bool checked);
  void SetCellColors(int row, int column, COLORREF text, COLORREF background);
  // A progress bar of 0..100 percent in the cell (negative: back to text).
  void SetProgress(int row, int column, int percent);
  void SetFullRowSelect(bool on);
  void SetGridLines(bool on);
  // Columns can be reordered by dragging their headers.
  void SetHeaderDragDrop(bool on);
  // Reorders rows with a strict weak order on their data, as a list sort does.
  void SortItems(const std::function<bool(std::uintptr_t, std::uintptr_t)>& less);
  // Reorders rows with a strict weak order on their indexes before the sort (each row keeps
  // its data).
  void SortRows(const std::function<bool(int, int)>& less);
  // A cell's own tool tip ("" none).
  void SetCellToolTip(int row, int column, const std::string& text);
  std::string GetCellToolTip(int row, int column) const;
  // WM_SETREDRAW: while off, changes are not painted (many rows at once).
  void SetRedraw(bool on);
  // A check box in column 0's header; a click on that header toggles it before the
  // LVN_COLUMNCLICK of column 0 reaches the parent, which reads HeaderChecked().
  void EnableHeaderCheckBox(bool on);
  bool HeaderChecked() const { return headerChecked_; }
  void SetHeaderChecked(bool checked);

 protected:
  QTreeWidget* tree() const;
  QTreeWidgetItem* Row(int row) const;

 private:
  Bitmap images_;
  int imageWidth_ = 0;
  bool checkBoxes_ = false;
  bool quiet_ = false;
  bool headerCheck_ = false;
  bool headerChecked_ = false;
};

}  // namespace ui
