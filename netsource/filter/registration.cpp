#include "netsource/filter/registration.h"

#include "com/guid.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "win/registry.h"

namespace zpt {

std::string filterInstanceKey() { return std::string("CLSID\\") + kFilterCategory + "\\Instance\\%CLSID%"; }

std::vector<com::ClassValue> filterDataValues() {
  const std::string key = filterInstanceKey();
  std::vector<com::ClassValue> v = {{key, "FriendlyName", std::string(kFilterName)},
                                    {key, "CLSID", std::string("%CLSID%")},
                                    {key, "Merit", std::nullopt, kFilterMerit}};
  const std::string null = com::guidToString(com::GUID{});
  for (int i = 0; i < 3; ++i) {
    const std::string pin = key + "\\Pins\\" + std::to_string(i);
    for (com::ClassValue p : std::vector<com::ClassValue>{{pin, "Name", std::string("Output")},
                                                          {pin, "Output", std::nullopt, 1},
                                                          {pin, "Rendered", std::nullopt, 0},
                                                          {pin, "ZeroInstances", std::nullopt, 0},
                                                          {pin, "Many", std::nullopt, 0},
                                                          {pin, "ConnectsToPin", std::string("Input")},
                                                          {pin, "MajorType", null},
                                                          {pin, "SubType", null}})
      v.push_back(std::move(p));
  }
  return v;
}

com::HRESULT registerServer(std::span<const com::ClassEntry> classes, const std::string& libraryPath) {
  if (libraryPath.empty()) return com::E_FAIL;
  win::Registry reg;
  const win::RegStatus s =
      reg.Edit([&](win::RegistryTree& t) { return com::writeClassValues(t, classes, libraryPath); });
  return s == win::RegStatus::Ok ? com::S_OK : com::E_FAIL;
}

com::HRESULT unregisterServer(std::span<const com::ClassEntry> classes) {
  win::Registry reg;
  const win::RegStatus s = reg.Edit([&](win::RegistryTree& t) { return com::removeClassKeys(t, classes); });
  return s == win::RegStatus::Ok ? com::S_OK : com::E_FAIL;
}

}  // namespace zpt
