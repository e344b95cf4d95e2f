#pragma once
// One camera record as section "caminfo - cam %d" of NodeInfo.mni.
#include <string>

#include "manager/core/cam_info.h"

namespace win {
class ProfileDocument;
}

namespace mgr {

std::string CameraSectionName(int number);  // 1-based

enum class CameraRead { Ok, Missing, Unreadable };

// Missing: no readable section (the list ends). Unreadable: the section is there but its
// "Alias" is corrupt (that camera is skipped). Values out of range are clamped or refused;
// a corrupt value leaves its default.
CameraRead ReadCamera(const win::ProfileDocument& doc, int number, CCamInfo& cam);

// Writes the whole section; the password protected (reusing the stored protected bytes while
// the password is unchanged). False when a value could not be stored or protected.
bool WriteCamera(CCamInfo& cam, int number, win::ProfileDocument& doc);

}  // namespace mgr
