#pragma once
// The library's "Recording Options" dialog (6000): panes by mode around the host's record, the
// overview list of all cameras behind ">>>". OK commits the edited copy only when every check
// passed; view-only shows and writes nothing.
#include <ctime>
#include <functional>
#include <vector>

#include "dll_language_table.h"
#include "save_records.h"
#include "ui/dialog.h"

namespace mgr {
class CSortListCtrl;
}

namespace recopt {

class CDrivePane;
class CManualPane;
class COptionPane;
class CSchedulePane;

class CSaveDialog : public ui::Dialog {
 public:
  // mode 0..4 (any other: mode 2's layout, nothing written).
  CSaveDialog(unsigned mode, bool viewOnly, const DllLanguageTable& texts, std::vector<CamOverview> cams);
  ~CSaveDialog() override;

  // The host's record: 212 bytes in mode 1, 593 otherwise.
  void SetRecord(const std::uint8_t* bytes);
  const std::vector<std::uint8_t>& Record() const { return record_; }
  void SetClock(std::function<std::time_t()> now) { now_ = std::move(now); }
  bool IsWide() const { return wide_; }
  unsigned LayoutMode() const { return layout_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void BuildPanes();
  void PlaceButtons(int separatorY, int okX, int cancelX, int okY);
  void Centre(int width, int height);
  void ToggleWidth();
  void FillOverview();
  bool CommitSchedule(SaveScheduleRecord& r);

  unsigned mode_, layout_;
  bool viewOnly_;
  const DllLanguageTable& texts_;
  std::vector<CamOverview> cams_;
  std::vector<std::uint8_t> record_;
  std::function<std::time_t()> now_;
  bool wide_ = false;
  CDrivePane* drives_ = nullptr;
  COptionPane* options_ = nullptr;
  CManualPane* manual_ = nullptr;
  CSchedulePane* schedule_ = nullptr;
  mgr::CSortListCtrl* list_ = nullptr;
  int height_ = 0;
};

}  // namespace recopt
