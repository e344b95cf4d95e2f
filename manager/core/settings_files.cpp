#include "manager/core/settings_files.h"

#include <sys/stat.h>

#include <cstdio>

#include "debug/udp_debug_printf.h"
#include "manager/core/cam_profile.h"
#include "manager/core/manager_events.h"
#include "win/file_rules.h"
#include "win/profile_store.h"

namespace mgr {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Moves an unusable settings file to the first free "<name>.bak", "<name>.bak1", ...
std::string BackUp(const std::string& path) {
  for (int n = 0; n < 100; ++n) {
    std::string target = path + ".bak" + (n == 0 ? "" : std::to_string(n));
    win::ErrorCode e = win::moveFile(path, target);
    if (e == win::ERROR_SUCCESS) return target;
    if (e != win::ERROR_ALREADY_EXISTS) break;
  }
  return {};
}

void LoadCameras(const win::ProfileDocument& doc, ManagerSettings& out) {
  int count = 0;
  for (int n = 1; n <= kMaxCameras; ++n) {
    auto cam = std::make_unique<CCamInfo>();
    CameraRead r = ReadCamera(doc, n, *cam);
    if (r == CameraRead::Missing) break;
    if (r == CameraRead::Unreadable) {
      UdpDebugPrintf("NodeInfo: camera section %d unreadable, skipped\r\n", n);
      continue;
    }
    out.cameras[count++] = std::move(cam);
  }
  out.lastCamera = count > 0 ? count - 1 : 0;
}

}  // namespace

std::string ManagerSettings::iniPath() const { return folder + "/QMXManager.ini"; }
std::string ManagerSettings::nodeInfoPath() const { return folder + "/" + NodeInfoFileName(instance); }
std::string ManagerSettings::reservationPath() const { return folder + "/" + ReservationFileName(instance); }
int ManagerSettings::cameraCount() const {
  int n = 0;
  for (const auto& c : cameras) n += c != nullptr;
  return n;
}

bool LoadSettings(const std::string& programFolder, int instance, ManagerSettings& out) {
  out.folder = programFolder;
  out.instance = instance == 2 ? 2 : 1;
  out.ini = ReadManagerIni(*win::LoadProfile(out.iniPath()));

  std::string node = out.nodeInfoPath();
  auto doc = win::LoadProfile(node);
  if (Exists(node) && doc->GetInt("public", "version", 0) < 2) {
    out.backupPath = BackUp(node);
    UdpDebugPrintf("NodeInfo: old or unreadable settings moved aside\r\n");
    doc = std::make_shared<const win::ProfileDocument>();
  }
  out.node = ReadNodePublic(*doc);
  LoadCameras(*doc, out);
  out.reservations = ReadReservations(*win::LoadProfile(out.reservationPath()));
  return true;
}

bool SaveSettings(ManagerSettings& settings, bool deleteRecords) {
  std::string stale = settings.folder + "/" + NodeInfoTempName(settings.instance);
  // A stale temporary file that stays is harmless: the save writes and renames a fresh one.
  if (Exists(stale)) (void)win::deleteFile(stale);

  win::ProfileEditor editor(settings.nodeInfoPath());
  bool ok = editor.ok();
  editor.doc() = {};
  ok &= WriteNodePublic(settings.node, settings.ini.saveFolder, editor.doc());
  int number = 1;
  for (int slot = 0; slot <= settings.lastCamera && slot < kMaxCameras; ++slot) {
    auto& cam = settings.cameras[slot];
    if (!cam) continue;
    ok &= WriteCamera(*cam, number++, editor.doc());
  }
  if (ok) ok = editor.Commit();
  if (deleteRecords) {
    for (auto& cam : settings.cameras) cam.reset();
    settings.lastCamera = 0;
  }
  if (!ok) UdpDebugPrintf("NodeInfo: settings could not be saved\r\n");
  return ok;
}

}  // namespace mgr
