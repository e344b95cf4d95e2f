#include "manager/core/save_folder.h"

#include "manager/core/folder_path.h"
#include "win/directory.h"
#include "win/drive_map.h"
#include "win/file_find.h"
#include "win/file_rules.h"

namespace mgr {

namespace {
bool IsFolder(const std::string& path) {
  const std::uint32_t a = win::getFileAttributes(path);
  return a != win::INVALID_FILE_ATTRIBUTES && (a & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}  // namespace

bool IsPlainFolderName(const std::string& name) {
  if (name.empty() || name.size() > 259 || name == "." || name == "..") return false;
  for (unsigned char ch : name)
    if (ch < 0x20 || ch == '\\' || ch == '/' || ch == ':') return false;
  return true;
}

int MoveFolder(const std::string& oldPath, const std::string& newPath) {
  (void)win::removeDirectory(newPath);  // only an empty one goes
  const std::size_t cut = newPath.find_last_of('\\');
  if (cut != std::string::npos) MakeFolderPath(newPath.substr(0, cut + 1).c_str());
  return static_cast<int>(win::moveFile(oldPath, newPath));
}

bool ChangeSaveFolderOnDrives(const std::vector<std::string>& roots, const std::string& oldName,
                              const std::string& newName, std::string* failedDrive) {
  if (!IsPlainFolderName(newName) || !IsPlainFolderName(oldName)) return false;
  if (oldName == newName) return true;
  std::vector<std::string> moved;
  for (const std::string& root : roots) {
    const std::string from = root + oldName, to = root + newName;
    if (!IsFolder(from)) continue;
    if (MoveFolder(from, to) != 0) {
      if (failedDrive) *failedDrive = root;
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) MoveFolder(*it + newName, *it + oldName);
      return false;
    }
    moved.push_back(root);
  }
  return true;
}

std::vector<std::string> RecordingDriveRoots() {
  std::vector<std::string> out;
  auto map = win::drives();
  for (const std::string& root : map->logicalDriveStrings()) {
    const std::uint32_t type = map->driveType(root);
    if (type == win::DRIVE_FIXED || type == win::DRIVE_REMOTE) out.push_back(root);
  }
  return out;
}

}  // namespace mgr
