// The library's four exports: the control's class object, self-registration in the registry
// store, and the unload check, over the library's class table.
#include "com/class_table.h"
#include "viewerctrl/registration.h"
#include "viewerctrl/viewer_classes.h"
#include "viewerctrl/viewer_control.h"
#include "win/export_guard.h"
#include "win/module_path.h"

using namespace zpt;

extern "C" __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(com::REFCLSID clsid, com::REFIID iid,
                                                                                 void** out) noexcept {
  return win::guardExport("DllGetClassObject", com::E_UNEXPECTED, com::E_OUTOFMEMORY,
                          [&] { return com::getClassObject(viewerClasses(), clsid, iid, out); });
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() noexcept {
  return liveViewerControls() == 0 ? com::S_OK : com::S_FALSE;
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllRegisterServer() noexcept {
  return win::guardExport("DllRegisterServer", com::E_UNEXPECTED, com::E_OUTOFMEMORY, [] {
    return registerViewerServer(win::moduleFileNameOf(reinterpret_cast<const void*>(&DllRegisterServer)));
  });
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() noexcept {
  return win::guardExport("DllUnregisterServer", com::E_UNEXPECTED, com::E_OUTOFMEMORY,
                          [] { return unregisterViewerServer(); });
}
