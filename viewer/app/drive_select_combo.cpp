#include "drive_select_combo.h"

#include "win/drive_map.h"

namespace viewer::app {

namespace {
std::string displayName(const std::string& root) {
  const std::string dir = win::drives()->directoryOf(root[0]);
  return dir.empty() ? root : root + "  " + dir;
}
}  // namespace

int CDriveSelectCombo::Fill(const std::string& storagePath) {
  ResetContent();
  roots_.clear();
  for (const std::string& root : win::drives()->logicalDriveStrings()) {
    AddString(displayName(root));
    roots_.push_back(root);
  }
  const std::string head = storagePath.substr(0, 3);
  int chosen = -1;
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i] == head) chosen = int(i);
  if (chosen < 0) {
    // The storage path is on no listed drive: it shows as it is, or as missing.
    const bool exists = win::drives()->driveType(storagePath) != win::DRIVE_NO_ROOT_DIR;
    AddString(exists ? storagePath : "The Path does NOT exist");
    roots_.push_back(storagePath);
    chosen = int(roots_.size()) - 1;
  }
  SetCurSel(chosen);
  return GetCount();
}

std::string CDriveSelectCombo::GetSelectedPath() const {
  const int i = GetCurSel();
  return i >= 0 && std::size_t(i) < roots_.size() ? roots_[std::size_t(i)] : std::string();
}

std::uint64_t CDriveSelectCombo::GetFreeSpace() const {
  win::DiskSpace space;
  const std::string path = GetSelectedPath();
  if (path.empty() || win::drives()->diskFreeSpace(path, space) != win::ERROR_SUCCESS) return 0;
  return space.freeToCaller;
}

}  // namespace viewer::app
