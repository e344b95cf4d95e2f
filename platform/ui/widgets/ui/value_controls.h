// Tab bars that host child dialogs, date pickers, spin fields, sliders, progress
// bars and tooltips.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

// A tab bar; each tab may carry a page window that is shown while its tab is chosen.
// A user's choice -> WM_NOTIFY TCN_SELCHANGE (item: the new tab).
class TabControl : public Control {
 public:
  TabControl(Window* parent, int id);
  int InsertItem(int index, const std::string& text);
  int GetCurSel() const;
  void SetCurSel(int index);
  int GetItemCount() const;
  // The page is placed over the area below the tabs, in the tab control's parent.
  void SetPage(int index, Window* page);
  Rect PageRect() const;  // parent coordinates

 private:
  void ShowPage(int index);
  std::vector<Window*> pages_;
};

// Change by the user -> WM_NOTIFY DTN_DATETIMECHANGE.
class DatePicker : public Control {
 public:
  DatePicker(Window* parent, int id);
  void SetDate(int year, int month, int day);
  void GetDate(int* year, int* month, int* day) const;
  // Dates the picker offers (both ends included); a date set or typed outside is brought
  // to the nearer end. False, changing nothing, when a date is invalid or max < min.
  bool SetRange(int minYear, int minMonth, int minDay, int maxYear, int maxMonth, int maxDay);
  void GetRange(int* minYear, int* minMonth, int* minDay, int* maxYear, int* maxMonth, int* maxDay) const;
};

// Change -> WM_NOTIFY UDN_DELTAPOS (item: the new position).
class SpinBox : public Control {
 public:
  SpinBox(Window* parent, int id);
  void SetRange(int lo, int hi);
  void SetPos(int pos);
  int GetPos() const;
};

// Horizontal slider; drags -> WM_HSCROLL TB_THUMBTRACK, release -> TB_ENDTRACK.
class Slider : public Control {
 public:
  Slider(Window* parent, int id);
  void SetRange(int lo, int hi);
  // A tick mark every `frequency` values below the track (0: none).
  void SetTicFreq(int frequency);
  int GetTicFreq() const;
  void SetPos(int pos);
  int GetPos() const;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Window* parent, int id);
  void SetRange(int lo, int hi);
  void SetPos(int pos);
  int GetPos() const;
};

// Hover tooltips for any window; delay in milliseconds before they show.
void SetToolTip(Window* w, const std::string& text);
void SetToolTipDelay(int ms);
// A tooltip shown now at a screen point until hidden (a tracking tooltip).
void ShowToolTipAt(Point screen, const std::string& title, const std::string& text, Window* owner);
void HideToolTip();

}  // namespace ui
