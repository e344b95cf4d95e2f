#include "viewerctrl/registration.h"

#include "com/guid.h"
#include "viewerctrl/dispatch_members.h"
#include "viewerctrl/viewer_classes.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/registry.h"

namespace zpt {

using win::RegRoot;
using win::RegStatus;

namespace {

std::string typeLibKey() { return "TypeLib\\" + com::guidToString(LIBID_ZPTVIEWERCTRLLib); }

RegStatus writeTypeLibrary(win::RegistryTree& t, const std::string& path) {
  const std::string key = typeLibKey() + "\\1.0";
  RegStatus s;
  if ((s = t.SetString(RegRoot::ClassesRoot, key, "", kViewerTypeLibraryText)) != RegStatus::Ok) return s;
  if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\0\\linux", "", path)) != RegStatus::Ok) return s;
  return t.SetString(RegRoot::ClassesRoot, key + "\\HELPDIR", "", kViewerTypeLibraryHelp);
}

}  // namespace

// The type library first, then the classes of the table: each a step of its own with its own
// failure code, as the control's hosts know them.
com::HRESULT registerViewerServer(const std::string& libraryPath) {
  if (libraryPath.empty()) return SELFREG_E_CLASS;
  win::Registry reg;
  if (reg.Edit([&](win::RegistryTree& t) { return writeTypeLibrary(t, libraryPath); }) != RegStatus::Ok)
    return SELFREG_E_TYPELIB;
  if (reg.Edit([&](win::RegistryTree& t) { return com::writeClassValues(t, viewerClasses(), libraryPath); }) !=
      RegStatus::Ok)
    return SELFREG_E_CLASS;
  return com::S_OK;
}

com::HRESULT unregisterViewerServer() {
  win::Registry reg;
  if (reg.Edit([&](win::RegistryTree& t) {
        const RegStatus r = t.DeleteKey(RegRoot::ClassesRoot, typeLibKey());
        return r == RegStatus::NotFound ? RegStatus::Ok : r;  // not there: already gone
      }) != RegStatus::Ok)
    return SELFREG_E_TYPELIB;
  if (reg.Edit([&](win::RegistryTree& t) { return com::removeClassKeys(t, viewerClasses()); }) != RegStatus::Ok)
    return SELFREG_E_CLASS;
  return com::S_OK;
}

}  // namespace zpt
