// Combo boxes and list boxes: indexed entries with per-entry data. User choices notify
// the parent (CBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK); changes made by calls do not.
#pragma once

#include <cstdint>
#include <string>

#include "ui/bitmap.h"
#include "ui/control.h"

class QComboBox;
class QListWidget;

namespace ui {

constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;
constexpr std::uint32_t CBS_DROPDOWN = 0x2;      // editable
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x3;  // choice only

class ComboBox : public Control {
 public:
  ComboBox(Window* parent, int id, std::uint32_t style = CBS_DROPDOWNLIST);
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  void DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);  // CB_ERR for an index out of range (selection cleared)
  std::string GetLBText(int index) const;
  int FindStringExact(const std::string& text) const;
  void SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  // A small picture before the entry's text (drive icons).
  void SetItemImage(int index, const Bitmap& image);
  // Width of the drop-down list in pixels.
  void SetDroppedWidth(int width);
  std::string Text() const override;

 protected:
  void ApplyText(const std::string& text) override;
  QComboBox* combo() const;
};

class ListBox : public Control {
 public:
  ListBox(Window* parent, int id);
  int AddString(const std::string& text);
  void DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  std::string GetText(int index) const;
  void SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;

 protected:
  QListWidget* list() const;

 private:
  bool quiet_ = false;
};

}  // namespace ui
