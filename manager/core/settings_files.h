#pragma once
// The manager's three settings files: QMXManager.ini, NodeInfo.mni and QMXResrv.mni (the
// second instance uses NodeInfo2.mni and QMXResrv2.mni).
#include <array>
#include <memory>
#include <string>

#include "manager/core/cam_info.h"
#include "manager/core/manager_ini.h"
#include "manager/core/node_info.h"
#include "manager/core/reservations.h"

namespace mgr {

struct ManagerSettings {
  std::string folder;  // program folder (native path)
  int instance = 1;
  ManagerIni ini;
  NodePublic node;
  ReservationTables reservations;
  // Loaded cameras sit in slots 0.. without gaps; lastCamera is their count less one (0 when
  // none: the slots tell the two apart).
  std::array<std::unique_ptr<CCamInfo>, kMaxCameras> cameras;
  int lastCamera = 0;
  // Set when NodeInfo.mni could not be used and was moved aside to this path.
  std::string backupPath;

  std::string iniPath() const;
  std::string nodeInfoPath() const;
  std::string reservationPath() const;
  int cameraCount() const;
};

// Reads all three files. A NodeInfo file older than version 2, or whose head cannot be read,
// is moved aside (never deleted) and the defaults are used. Returns FALSE only when the
// settings cannot be made at all.
bool LoadSettings(const std::string& programFolder, int instance, ManagerSettings& out);

// Writes NodeInfo anew (atomically; a stale NodeInfo.tmp is removed first). With
// deleteRecords the camera records are freed after writing. FALSE when the file could not be
// written or a value could not be stored; the old file then stays as it was.
bool SaveSettings(ManagerSettings& settings, bool deleteRecords);

}  // namespace mgr
