#include "manager/core/manager_events.h"

namespace mgr {

ManagerEventNames EventNamesForInstance(int instance) {
  std::string suffix = instance == 2 ? "2" : "";
  return {"_EVENT_ManagerSettingChanged_" + suffix, "_EVENT_ManagerTerminating_" + suffix};
}

std::string NodeInfoFileName(int instance) { return instance == 2 ? "NodeInfo2.mni" : "NodeInfo.mni"; }
std::string NodeInfoTempName(int instance) { return instance == 2 ? "NodeInfo2.tmp" : "NodeInfo.tmp"; }
std::string ReservationFileName(int instance) { return instance == 2 ? "QMXResrv2.mni" : "QMXResrv.mni"; }

}  // namespace mgr
