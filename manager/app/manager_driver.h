#pragma once
// The scripted driver: actions at given seconds after start, done through the main window's
// own clicks, commands and drags (--at T:ACTION), the close after --seconds, a screenshot.
#include <string>
#include <vector>

namespace mgr {

class CQMXManagerDlg;
class ManagerReport;

struct DriverAction {
  double at = 0;
  std::string name;   // layout, full, normal, select, rec, stoprec, quick, close, drop, cancel, folder, suspend
  std::string value;  // after "="
};

// "T:ACTION" into an action; false (with the reason) when it is not one.
bool ParseDriverAction(const std::string& text, DriverAction& out, std::string* why);

class ManagerDriver {
 public:
  ManagerDriver(std::vector<DriverAction> actions, double seconds, std::string screenshot, ManagerReport* report)
      : actions_(std::move(actions)), seconds_(seconds), screenshot_(std::move(screenshot)), report_(report) {}
  // Arms the actions on the window's event loop.
  void Arm(CQMXManagerDlg& dlg);
  // Does one action now; false when it could not be done.
  bool Perform(CQMXManagerDlg& dlg, const DriverAction& a);

 private:
  void Finish(CQMXManagerDlg& dlg);
  bool PerformDeviceLink(CQMXManagerDlg& dlg, const DriverAction& a);

  std::vector<DriverAction> actions_;
  double seconds_;
  std::string screenshot_;
  ManagerReport* report_;
};

}  // namespace mgr
