// The library's four exports: class objects for the filter and its page, self-registration
// in the registry store, and the unload check, all over the library's class table.
#include "com/class_factory.h"
#include "netsource/filter/filter_classes.h"
#include "netsource/filter/module_references.h"
#include "netsource/filter/registration.h"
#include "win/export_guard.h"
#include "win/module_path.h"

using namespace zpt;

namespace {
// A host's LockServer keeps the library loaded like a live object does.
class ServerClassFactory : public com::FunctionClassFactory {
 public:
  using FunctionClassFactory::FunctionClassFactory;
  com::HRESULT LockServer(com::BOOL lock) override {
    if (lock) ++moduleReferences();
    else if (moduleReferences().load() > 0) --moduleReferences();
    return com::S_OK;
  }
};

com::ComPtr<com::IClassFactory> factoryOf(com::CreateFunction create) {
  return com::ComPtr<com::IClassFactory>::adopt(new ServerClassFactory(std::move(create)));
}
}  // namespace

extern "C" __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(com::REFCLSID clsid, com::REFIID iid,
                                                                                 void** out) noexcept {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  return win::guardExport("DllGetClassObject", com::E_UNEXPECTED, com::E_OUTOFMEMORY,
                          [&] { return com::getClassObject(filterClasses(), clsid, iid, out, factoryOf); });
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() noexcept {
  return moduleReferences().load() == 0 ? com::S_OK : com::S_FALSE;
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllRegisterServer() noexcept {
  return win::guardExport("DllRegisterServer", com::E_UNEXPECTED, com::E_OUTOFMEMORY, [] {
    return registerServer(filterClasses(), win::moduleFileNameOf(reinterpret_cast<const void*>(&DllRegisterServer)));
  });
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() noexcept {
  return win::guardExport("DllUnregisterServer", com::E_UNEXPECTED, com::E_OUTOFMEMORY,
                          [] { return unregisterServer(filterClasses()); });
}
