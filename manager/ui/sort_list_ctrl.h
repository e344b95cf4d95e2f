#pragma once
// A report list that sorts its rows by the text of the clicked column header, the direction
// alternating with every click (the first sort is descending); with column set 1 it sets itself
// up with the five columns of the recording schedule list.
#include <functional>
#include <string>

#include "ui/report_list.h"

namespace mgr {

class CSortListCtrl : public ui::ReportList {
 public:
  static constexpr int kScheduleColumns = 1;
  static constexpr int kImageWidth = 17;
  static constexpr int kImageResource = 128;

  // A host's text lookup: (number, English default) to the text shown.
  using TextLookup = std::function<std::string(int number, const char* defaultText)>;

  CSortListCtrl(ui::Window* parent, int id) : ui::ReportList(parent, id) {}

  void SetColumnSet(int set) { columnSet_ = set; }
  // The subclassing step: with column set 1, the image list (the given strip, else bitmap
  // resource 128; 17-pixel images, black transparent), full-row select, draggable headers and
  // the columns "Server Name", "Channel", "Day", "Start Time", "Period" through lookup with
  // text numbers firstNumber .. firstNumber + 4.
  void Subclass(const TextLookup& lookup, int firstNumber, const ui::Bitmap& images = {});

  // Sorts by a column's texts as a header click does; then flips the direction.
  void SortByColumn(int column);
  bool Ascending() const { return ascending_; }

 private:
  bool ascending_ = false;
  int columnSet_ = 0;
  bool connected_ = false;
};

}  // namespace mgr
