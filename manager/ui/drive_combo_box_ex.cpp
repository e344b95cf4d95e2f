#include "manager/ui/drive_combo_box_ex.h"

#include <QComboBox>
#include <QFontMetrics>

#include <algorithm>

#include "debug/udp_debug_printf.h"
#include "ui/small_icons.h"
#include "ui/system_look.h"
#include "win/disk_space_query.h"
#include "win/drive_names.h"

namespace mgr {

int CDriveComboBoxEx::FillDrives() {
  if (!roots_.empty()) return -1;
  std::shared_ptr<win::DriveMap> map = win::drives();
  if (!map) return -2;
  int widest = 0;
  const QFontMetrics metrics(combo()->font());
  for (const std::string& root : map->logicalDriveStrings()) {
    if (static_cast<int>(roots_.size()) >= kMaxDrives) break;
    const std::uint32_t type = map->driveType(root);
    if (type != win::DRIVE_FIXED && type != win::DRIVE_REMOTE) continue;
    std::string name;
    if (!win::DriveDisplayName(root, name)) {
      // A drive gone between the listing and the name: left out, no box in the user's way.
      UdpDebugPrintf("[CDriveComboBoxEx::FillDrives] no display name for %s, skipped", root.c_str());
      continue;
    }
    const int item = AddString(name);
    SetItemImage(item, ui::SmallIcon(ui::SmallIconIndexForDrive(type)));
    roots_.push_back(root);
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(name)));
  }
  SetDroppedWidth(widest + ui::GetSystemMetrics(ui::SM_CXVSCROLL) + metrics.horizontalAdvance('0') + 15);
  SetCurSel(0);
  return static_cast<int>(roots_.size());
}

std::string CDriveComboBoxEx::GetDrive() const {
  const int sel = GetCurSel();
  return sel >= 0 && sel < static_cast<int>(roots_.size()) ? roots_[sel] : std::string();
}

bool CDriveComboBoxEx::GetSpace(std::uint64_t& freeBytes, std::uint64_t& totalBytes) const {
  freeBytes = totalBytes = 0;
  const std::string root = GetDrive();
  win::DiskSpace space;
  if (root.empty() || win::DiskFreeSpaceBounded(root, space, boundMs_) != win::ERROR_SUCCESS) return false;
  freeBytes = space.freeToCaller;
  totalBytes = space.total;
  return true;
}

std::uint64_t CDriveComboBoxEx::GetFreeBytes() const {
  std::uint64_t f = 0, t = 0;
  GetSpace(f, t);
  return f;
}

std::uint64_t CDriveComboBoxEx::GetTotalBytes() const {
  std::uint64_t f = 0, t = 0;
  GetSpace(f, t);
  return t;
}

bool CDriveComboBoxEx::SelectDrive(const std::string& root) {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i] == root) {
      SetCurSel(static_cast<int>(i));
      return true;
    }
  return false;
}

}  // namespace mgr
