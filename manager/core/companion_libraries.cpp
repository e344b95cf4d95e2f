#include "manager/core/companion_libraries.h"

namespace mgr {
namespace {

template <class Fn>
void Take(const win::Module& m, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(m.symbol(name));
}

}  // namespace

std::string CompanionLibraries::Load() {
  if (secureModule_.loadFromProgramFolder("ZPTSecure.dll") != win::ERROR_SUCCESS) return "ZPTSecure.dll";
  Take(secureModule_, "InitQlvSecure", secure_.InitQlvSecure);
  Take(secureModule_, "IsEnablePasswd", secure_.IsEnablePasswd);
  Take(secureModule_, "EnablePasswd", secure_.EnablePasswd);
  Take(secureModule_, "IsAdmin", secure_.IsAdmin);
  Take(secureModule_, "WritePasswd", secure_.WritePasswd);
  Take(secureModule_, "IsLanCard", secure_.IsLanCard);
  if (!secure_.Complete()) return "ZPTSecure.dll";
  if (discoveryModule_.loadFromProgramFolder("TOPQM.dll") != win::ERROR_SUCCESS) return "TOPQM.dll";
  Take(discoveryModule_, "topqSetNotifyWindow", discovery_.topqSetNotifyWindow);
  Take(discoveryModule_, "topqReleaseNotifyWindow", discovery_.topqReleaseNotifyWindow);
  Take(discoveryModule_, "topqSearch", discovery_.topqSearch);
  Take(discoveryModule_, "topqRemoteScan", discovery_.topqRemoteScan);
  if (!discovery_.Complete()) return "TOPQM.dll";
  return {};
}

}  // namespace mgr
