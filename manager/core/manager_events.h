#pragma once
// The two auto-reset events between a manager instance and its space keeper. The first
// instance keeps the plain names; the second instance's names carry its number, so one
// instance's stop never ends the other's keeper.
#include <string>

namespace mgr {

struct ManagerEventNames {
  std::string settingChanged;
  std::string terminating;
};

// instance 1 or 2; anything else counts as 1.
ManagerEventNames EventNamesForInstance(int instance);

// Settings files of an instance, in the program folder.
std::string NodeInfoFileName(int instance);     // "NodeInfo.mni" / "NodeInfo2.mni"
std::string NodeInfoTempName(int instance);     // "NodeInfo.tmp" / "NodeInfo2.tmp"
std::string ReservationFileName(int instance);  // "QMXResrv.mni" / "QMXResrv2.mni"

}  // namespace mgr
