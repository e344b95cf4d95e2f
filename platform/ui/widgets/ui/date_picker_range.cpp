// The date range of a date picker (the date-time control's range).
#include <QDateEdit>

#include "ui/value_controls.h"

namespace ui {

bool DatePicker::SetRange(int minYear, int minMonth, int minDay, int maxYear, int maxMonth, int maxDay) {
  const QDate lo(minYear, minMonth, minDay), hi(maxYear, maxMonth, maxDay);
  if (!lo.isValid() || !hi.isValid() || hi < lo) return false;
  QSignalBlocker block(inner());  // a range that moves the date is not a user change
  static_cast<QDateEdit*>(inner())->setDateRange(lo, hi);
  return true;
}

void DatePicker::GetRange(int* minYear, int* minMonth, int* minDay, int* maxYear, int* maxMonth, int* maxDay) const {
  const auto* e = static_cast<const QDateEdit*>(inner());
  const QDate lo = e->minimumDate(), hi = e->maximumDate();
  if (minYear) *minYear = lo.year();
  if (minMonth) *minMonth = lo.month();
  if (minDay) *minDay = lo.day();
  if (maxYear) *maxYear = hi.year();
  if (maxMonth) *maxMonth = hi.month();
  if (maxDay) *maxDay = hi.day();
}

}  // namespace ui
