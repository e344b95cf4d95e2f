#pragma once
// The manual pane (mode 1): manual or scheduled saving with a start and a finish time, and its
// own drive pane.
#include <ctime>

#include "dll_language_table.h"
#include "save_records.h"
#include "ui/dialog.h"

namespace recopt {

class CDrivePane;

class CManualPane : public ui::Dialog {
 public:
  CManualPane(ui::Window* parent, bool viewOnly, const DllLanguageTable& texts);
  // Scheduled saving shows the record's times; manual saving proposes now until two hours on.
  void Load(const SaveOptionRecord& r, std::time_t now);
  void Store(SaveOptionRecord& r) const;
  CDrivePane* Drives() const { return drives_; }

 protected:
  void OnCommand(int id, int code, ui::HWND) override;

 private:
  void EnableTimes();
  bool viewOnly_;
  CDrivePane* drives_;
};

}  // namespace recopt
