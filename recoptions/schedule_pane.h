#pragma once
// The schedule pane (modes 2 and 4): one date range, or a window per weekday that may run past
// midnight, with each day's length; and the ">>>" button that shows the overview list.
#include <ctime>
#include <functional>

#include "dll_language_table.h"
#include "dll_schedule.h"
#include "ui/dialog.h"

namespace recopt {

class CFlatHoverButton;

class CSchedulePane : public ui::Dialog {
 public:
  CSchedulePane(ui::Window* parent, bool viewOnly, const DllLanguageTable& texts);
  void Load(const SaveScheduleRecord& r, std::time_t now);
  DllScheduleForm Read() const;
  // Focuses a weekday's finish-hour list (after a refused overlap).
  void FocusFinish(int day);
  std::string DayText(int day) const;
  void SetWidenText(const std::string& text);
  void SetOnWiden(std::function<void()> f) { onWiden_ = std::move(f); }

 protected:
  void OnCommand(int id, int code, ui::HWND) override;

 private:
  void ShowMode(int mode);
  void UpdateDuration(int d);
  bool viewOnly_;
  const DllLanguageTable& texts_;
  std::time_t now_ = 0;
  CFlatHoverButton* widen_;
  std::function<void()> onWiden_;
};

}  // namespace recopt
