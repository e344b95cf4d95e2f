// The scripted driver's actions for the commands: owner notices and commands sent to the main
// window, the panel's buttons pressed and released, the device tree clicked, keyed and dragged,
// the clock, the answers for the next boxes and menus; and what it prints of menus, views and
// the tree.

#include <cstdlib>
#include <deque>

#include "device_tree_ctrl.h"
#include "driver_answers.h"
#include "live_view_cell.h"
#include "main_commands.h"
#include "manager/core/cam_info.h"
#include "manager/core/menu_model.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/drive_list_box.h"
#include "manager_driver.h"
#include "manager_report.h"
#include "menu_tracker.h"
#include "qmx_manager_dlg.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/messaging.h"
#include "ui/popup_menu.h"

namespace mgr {
namespace {

std::deque<int>& BoxAnswers() {
  static std::deque<int> q;
  return q;
}
std::deque<int>& MenuAnswers() {
  static std::deque<int> q;
  return q;
}

bool Number(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return !s.empty() && *end == '\0';
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) out.push_back(s.substr(start, i - start)), start = i + 1;
  return out;
}

ui::UINT NoticeOf(const std::string& kind) {
  if (kind == "clicked") return WM_CTRL_CLICKED;
  if (kind == "hold") return WM_CTRL_HOLD;
  if (kind == "lbuttondown") return WM_CTRL_LBUTTONDOWN;
  if (kind == "slider") return WM_SLIDER_POS;
  if (kind == "rclicked") return WM_CTRL_RCLICKED;
  if (kind == "spare") return WM_CTRL_SPARE;
  if (kind == "hover") return WM_CTRL_HOVER;
  return 0;
}

int AnswerOf(const std::string& s) {
  if (s == "ok") return ui::IDOK;
  if (s == "cancel") return ui::IDCANCEL;
  if (s == "yes") return ui::IDYES;
  if (s == "no") return ui::IDNO;
  long v = 0;
  return Number(s, v) ? static_cast<int>(v) : -1;
}

unsigned KeyOf(const std::string& s) {
  if (s == "delete") return ui::VK_DELETE;
  if (s == "escape") return ui::VK_ESCAPE;
  if (s == "f2") return ui::VK_F1 + 1;
  return 0;
}

bool ParseClock(const std::string& text, std::time_t& out) {
  std::tm tm{};
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec) != 6)
    return false;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  out = std::mktime(&tm);
  return out != -1;
}

// The item's middle, in the tree's client coordinates.
ui::Point MiddleOf(CDeviceTreeCtrl& tree, ui::TreeItem item) {
  tree.EnsureVisible(item);
  const ui::Rect r = tree.GetItemRect(item);
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

bool TreeAction(CQMXManagerDlg& dlg, const std::vector<std::string>& p, ManagerReport* report) {
  CDeviceTreeCtrl* tree = dlg.DeviceTree();
  if (tree == nullptr || p.empty()) return false;
  if (p[0] == "dump") {
    for (int slot = 0; slot < kMaxCameras; ++slot) {
      const ui::TreeItem server = tree->ServerItem(slot);
      if (server == 0 || report == nullptr) continue;
      report->Line("tree item=" + std::to_string(slot) + " text=" + Quoted(tree->GetItemText(server)) + " image=" +
                   std::to_string(tree->GetItemImage(server)) + " expanded=" + (tree->IsExpanded(server) ? "1" : "0"));
      int c = 0;
      for (ui::TreeItem item = tree->GetChildItem(server); item != 0; item = tree->GetNextSiblingItem(item), ++c)
        report->Line("tree item=" + std::to_string(slot) + ":" + std::to_string(c + 1) +
                     " text=" + Quoted(tree->GetItemText(item)) + " image=" + std::to_string(tree->GetItemImage(item)));
    }
    return true;
  }
  if (p[0] == "key") {
    const unsigned vk = p.size() > 1 ? KeyOf(p[1]) : 0;
    if (vk == 0) return false;
    tree->KeyDown(vk);
    tree->KeyUp(vk);
    return true;
  }
  if (p[0] == "empty") {  // a click, or a right click with "empty:r", on no item
    const ui::Point below{10, tree->height() - 3};
    if (p.size() > 1 && p[1] == "r") tree->ContextMenu(0, below);
    else tree->Click(0, below);
    return true;
  }
  long slot = -1, ch = 0;
  if (p.size() < 2 || !Number(p[1], slot)) return false;
  if (p.size() > 2 && p[0] != "drag" && !Number(p[2], ch)) return false;
  const ui::TreeItem item = ch > 0 ? tree->ChannelItemOf(static_cast<int>(slot), static_cast<int>(ch) - 1)
                                   : tree->ServerItem(static_cast<int>(slot));
  if (item == 0) return false;
  if (p[0] == "click") {
    tree->Click(item, MiddleOf(*tree, item));
    return true;
  }
  if (p[0] == "dblclick") {
    tree->DoubleClick(item);
    return true;
  }
  if (p[0] == "rclick") {
    tree->ContextMenu(item, MiddleOf(*tree, item));
    return true;
  }
  if (p[0] == "select") {
    tree->SelectItem(item);
    return true;
  }
  if (p[0] == "expand") {
    tree->Expand(item, !tree->IsExpanded(item));
    return true;
  }
  if (p[0] == "drag") {  // drag:FROM:TO servers, with the mouse's moves and release
    long to = -1;
    if (p.size() < 3 || !Number(p[2], to)) return false;
    const ui::TreeItem target = tree->ServerItem(static_cast<int>(to));
    const ui::Point from = MiddleOf(*tree, item);
    if (!tree->BeginServerDrag(item, from)) return false;
    const ui::Point at = target ? MiddleOf(*tree, target) : ui::Point{from.x, tree->height() - 2};
    tree->Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::PointToLParam(at.x, (from.y + at.y) / 2));
    tree->Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::PointToLParam(at.x, at.y));
    tree->Send(ui::WM_LBUTTONUP, 0, ui::PointToLParam(at.x, at.y));
    return true;
  }
  return false;
}

}  // namespace

int TakeBoxAnswer(int fallback) {
  if (BoxAnswers().empty()) return fallback;
  const int a = BoxAnswers().front();
  BoxAnswers().pop_front();
  return a;
}

void InstallMenuAnswers(ManagerReport* report) {
  SetMenuObserver([report](const MenuEntries& entries) {
    if (report) report->Line("menu items=" + Quoted(MenuItemsText(entries)));
  });
  ui::SetMenuChooser([report](const ui::PopupMenu&, ui::Point) -> ui::UINT {
    int id = 0;
    if (!MenuAnswers().empty()) id = MenuAnswers().front(), MenuAnswers().pop_front();
    if (report) report->Line("menu chosen=" + std::to_string(id));
    return static_cast<ui::UINT>(id);
  });
}

bool IsCommandAction(const std::string& name) {
  for (const char* n :
       {"cmd", "msg", "press", "release", "tree", "answer", "menu", "clock", "view", "tick", "rclick", "drive"})
    if (name == n) return true;
  return false;
}

bool PerformCommandAction(CQMXManagerDlg& dlg, const DriverAction& a, ManagerReport* report) {
  const std::vector<std::string> p = Split(a.value, ':');
  long v = 0;
  if (a.name == "cmd") {
    if (!Number(a.value, v)) return false;
    dlg.Send(ui::WM_COMMAND, static_cast<ui::WPARAM>(v), 0);
    return true;
  }
  if (a.name == "msg") {  // msg=KIND:ID[:VALUE]
    long id = 0, value = 0;
    const ui::UINT msg = p.empty() ? 0 : NoticeOf(p[0]);
    if (msg == 0 || p.size() < 2 || !Number(p[1], id) || (p.size() > 2 && !Number(p[2], value))) return false;
    dlg.Send(msg, static_cast<ui::WPARAM>(id), static_cast<ui::LPARAM>(value));
    return true;
  }
  if (a.name == "press" || a.name == "release") {  // the panel's button, as the mouse does it
    if (!Number(a.value, v) || dlg.Panel() == nullptr) return false;
    ui::Window* b = dlg.Panel()->Button(static_cast<int>(v));
    if (b == nullptr) return false;
    const ui::LPARAM at = ui::PointToLParam(b->width() / 2, b->height() / 2);
    if (a.name == "press") b->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    else b->Send(ui::WM_LBUTTONUP, 0, at);
    return true;
  }
  if (a.name == "tree") return TreeAction(dlg, p, report);
  if (a.name == "answer") {
    for (const std::string& s : p) {
      const int answer = AnswerOf(s);
      if (answer < 0) return false;
      BoxAnswers().push_back(answer);
    }
    return true;
  }
  if (a.name == "menu") {
    for (const std::string& s : p) {
      if (!Number(s, v)) return false;
      MenuAnswers().push_back(static_cast<int>(v));
    }
    return true;
  }
  if (a.name == "clock") {
    std::time_t t = 0;
    if (!ParseClock(a.value, t)) return false;
    dlg.SetClock(t);
    return true;
  }
  if (a.name == "tick") {  // tick=tree: the tree's schedule timer now (its 21 s period aside)
    if (a.value != "tree" || dlg.DeviceTree() == nullptr) return false;
    dlg.DeviceTree()->Send(ui::WM_TIMER, CDeviceTreeCtrl::kScheduleTimer, 0);
    return true;
  }
  if (a.name == "rclick") {  // a right click on a screen, as the mouse does it
    CLiveViewCell* cell =
        Number(a.value, v) && IsVisibleView(static_cast<int>(v)) ? dlg.Cell(static_cast<int>(v)) : nullptr;
    if (cell == nullptr) return false;
    ui::Window* viewer = cell->ViewerWindow();
    ui::Window* target = viewer && viewer->isVisible() ? viewer : cell;
    const ui::LPARAM at = ui::PointToLParam(target->width() / 2, target->height() / 2);
    target->Send(ui::WM_RBUTTONDOWN, ui::MK_RBUTTON, at);
    target->Send(ui::WM_RBUTTONUP, 0, at);
    return true;
  }
  if (a.name == "drive") {  // drive=N: entry N of the shown drive pop-up, released on as the mouse does
    CDriveListBox* list = dlg.Commands() ? dlg.Commands()->DriveList() : nullptr;
    if (list == nullptr || !list->isVisible() || !Number(a.value, v) || v < 0 || v >= list->GetCount()) return false;
    list->SetCurSel(static_cast<int>(v));
    list->Send(ui::WM_LBUTTONUP, 0, ui::PointToLParam(2, 2));
    return true;
  }
  if (a.name == "view") {
    if (!Number(a.value, v) || dlg.Cell(static_cast<int>(v)) == nullptr) return false;
    CLiveViewCell* cell = dlg.Cell(static_cast<int>(v));
    CCamInfo* cam = cell->Camera();
    const int c = ChannelOfCell(*cell);
    char line[160];
    std::snprintf(line, sizeof line, "view=%ld pos=%d state=%d cam=%d ch=%d selected=%d", v,
                  dlg.PositionOf(static_cast<int>(v)), cell->State(), cam ? dlg.SlotOf(cam) : -1,
                  cam && c >= 0 ? c + 1 : 0, dlg.SelectedView() == v ? 1 : 0);
    if (report) report->Line(line);
    return true;
  }
  return false;
}

}  // namespace mgr
