#include "spacekeeper/space_keeper.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "spacekeeper/keeper_settings.h"
#include "spacekeeper/manager_link.h"
#include "spacekeeper/prompter.h"
#include "spacekeeper/recording_deleter.h"
#include "win/drive_map.h"
#include "win/module_path.h"

namespace keeper {
namespace {

constexpr char kCaption[] = "ZPTSpaceManager";
constexpr char kNoManager[] = "The ZPTSpaceMgr must be run by the QMXManager 4.0";

// The drive's recording folder as a native path. It is opened without following links on
// every pass, so a folder that is a symlink (or appears later) is handled then.
std::string RecordingRootOf(const std::string& root, const std::string& folder) {
  std::string native;
  if (win::drives()->toNative(root, native) != win::ERROR_SUCCESS) return {};
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native + "/" + folder;
}

}  // namespace

int RunReportingFailure(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ZPTSpaceMgr: stopped: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "ZPTSpaceMgr: stopped by an unknown failure\n");
  }
  return 1;
}

int InstanceFromArgs(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (a == "--instance=2") return 2;
  return 1;
}

int RunSpaceKeeper(int instance) {
  SpaceKeeperSettings settings = ReadSpaceKeeperSettings(win::programFolder(), instance);
  ManagerLink link;
  switch (link.OpenManagerEvents(instance)) {
    case ManagerLink::Open::NoManager: ShowMessageBox(kCaption, kNoManager); return 0;
    case ManagerLink::Open::NoTerminateEvent: return 0;
    case ManagerLink::Open::Ok: break;
  }
  auto map = win::drives();
  std::vector<std::string> roots;
  for (const auto& root : map->logicalDriveStrings()) {
    std::uint32_t type = map->driveType(root);
    if (type == win::DRIVE_FIXED || type == win::DRIVE_REMOTE) roots.push_back(root);
  }
  if (!settings.saveFolderUsable) {
    std::fprintf(stderr, "ZPTSpaceMgr: the save folder name is not a plain folder name\n");
    roots.clear();
  }
  if (link.WaitManagerEvents(100)) return 0;
  StopCheck stop = [&link] { return link.WaitManagerEvents(0); };
  std::vector<std::unique_ptr<RecordingDeleter>> deleters;
  for (const auto& root : roots)
    deleters.push_back(
        std::make_unique<RecordingDeleter>(root, RecordingRootOf(root, settings.saveFolder), settings.floorMb, stop));
  for (std::size_t next = 0;; ++next) {
    if (link.WaitManagerEvents(5000)) break;
    if (deleters.empty()) continue;
    if (deleters[next % deleters.size()]->Serve() == RecordingDeleter::Result::Stopped) break;
  }
  link.Close();
  return 0;
}

}  // namespace keeper
