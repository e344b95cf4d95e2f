#include "manager/ui/drive_list_box.h"

#include "ui/messaging.h"
#include "win/drive_map.h"
#include "win/drive_names.h"

namespace mgr {

int CDriveListBox::FillDrives() {
  std::shared_ptr<win::DriveMap> map = win::drives();
  if (!map) return -2;
  roots_.clear();
  for (const std::string& root : map->logicalDriveStrings()) {
    if (static_cast<int>(roots_.size()) >= kMaxDrives) break;
    const std::uint32_t type = map->driveType(root);
    if (type != win::DRIVE_FIXED && type != win::DRIVE_REMOTE) continue;
    std::string name;
    if (!win::DriveDisplayName(root, name)) continue;
    AddString(name);
    roots_.push_back(root);
  }
  SetCurSel(0);
  return static_cast<int>(roots_.size());
}

std::string CDriveListBox::GetDrive(int entry) const {
  if (entry == -1) entry = GetCurSel();
  return entry >= 0 && entry < static_cast<int>(roots_.size()) ? roots_[entry] : std::string();
}

void CDriveListBox::SelectDrive(const std::string& path) {
  SetCurSel(0);
  std::string name;
  if (path.size() < 2 || !win::DriveDisplayName(path.substr(0, 2) + "\\", name)) return;
  for (int i = 0; i < GetCount(); ++i)
    if (GetText(i) == name) {
      SetCurSel(i);
      return;
    }
}

void CDriveListBox::OnLButtonUp(ui::WPARAM, ui::Point) {
  ShowWindow(false);
  if (ui::Window* parent = ParentWindow()) {
    ui::NotifyInfo n;
    n.from = hwnd();
    n.id = id();
    n.code = kChosenCode;
    ui::SendMessage(parent->hwnd(), ui::WM_NOTIFY, static_cast<ui::WPARAM>(id()), reinterpret_cast<ui::LPARAM>(&n));
  }
}

}  // namespace mgr
