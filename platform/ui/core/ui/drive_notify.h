// Drives that come and go as WM_DEVICECHANGE (the stand-in for the system's volume
// notices): the mount table is watched on the window's thread, and each change of the
// drive letters posts DBT_DEVICEARRIVAL and/or DBT_DEVICEREMOVECOMPLETE with the letters'
// bit mask (bit 0 = A:) in lParam.
#pragma once

#include <memory>

#include "ui/message.h"

namespace win {
class DriveMap;
}

namespace ui {

constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

class DriveChangeNotifier {
 public:
  // Owner thread of target. The map is refreshed on every mount-table change.
  DriveChangeNotifier(HWND target, std::shared_ptr<win::DriveMap> drives);
  ~DriveChangeNotifier();
  DriveChangeNotifier(const DriveChangeNotifier&) = delete;
  DriveChangeNotifier& operator=(const DriveChangeNotifier&) = delete;
  bool ok() const;
  // Checks the map now (also what a mount-table change runs).
  void Check();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
