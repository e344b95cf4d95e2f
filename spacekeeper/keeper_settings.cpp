#include "spacekeeper/keeper_settings.h"

#include "manager/core/manager_events.h"
#include "manager/core/storage_limit.h"
#include "manager/core/struct_bytes.h"
#include "win/profile_store.h"

namespace keeper {

bool IsPlainFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

SpaceKeeperSettings ReadSpaceKeeperSettings(const std::string& programFolder, int instance) {
  SpaceKeeperSettings s;
  auto ini = win::LoadProfile(programFolder + "/QMXManager.ini");
  std::string folder = ini->GetString("SAVE_FOLDER", "SAVE_FOLDER", "");
  if (folder.size() > 260) folder.resize(260);
  s.saveFolder = folder.empty() ? "save" : folder;
  s.saveFolderUsable = IsPlainFolderName(s.saveFolder);
  auto node = win::LoadProfile(programFolder + "/" + mgr::NodeInfoFileName(instance));
  std::uint8_t b[4];
  if (node->GetStruct("public", "storage limit", b, 4)) s.limitIndex = mgr::StructReader(b, 4).I32();
  s.limitIndex = mgr::ClampStorageLimitIndex(s.limitIndex);
  s.floorMb = mgr::StorageFloorMegabytes(s.limitIndex);
  return s;
}

}  // namespace keeper
