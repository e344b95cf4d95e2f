#pragma once
// The scripted driver's actions for the commands, the box and menu answers it queues, and the
// menus it prints (manager/app/driver_commands.cpp).
#include <string>

namespace mgr {

class CQMXManagerDlg;
class ManagerReport;
struct DriverAction;

// cmd=ID, msg=KIND:ID[:VALUE], press=ID, release=ID, tree=OP:..., answer=A[:A...],
// menu=ID[:ID...], clock=YYYY-MM-DDTHH:MM:SS, view=V, tick=tree, rclick=V.
bool IsCommandAction(const std::string& name);
bool PerformCommandAction(CQMXManagerDlg& dlg, const DriverAction& a, ManagerReport* report);

// The next queued box answer (answer=), else the fallback.
int TakeBoxAnswer(int fallback);
// Menus print their entries ("menu items=") and take the next queued choice (menu=; none: 0).
void InstallMenuAnswers(ManagerReport* report);

}  // namespace mgr
