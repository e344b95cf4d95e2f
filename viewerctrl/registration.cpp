#include "viewerctrl/registration.h"

#include "com/guid.h"
#include "viewerctrl/dispatch_members.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/registry.h"

namespace zpt {

using win::RegRoot;
using win::RegStatus;

namespace {

std::string classKey() { return "CLSID\\" + com::guidToString(CLSID_ZPTViewerCtrl); }
std::string typeLibKey() { return "TypeLib\\" + com::guidToString(LIBID_ZPTVIEWERCTRLLib); }

RegStatus writeTypeLibrary(win::RegistryTree& t, const std::string& path) {
    const std::string key = typeLibKey() + "\\1.0";
    RegStatus s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key, "", kViewerTypeLibraryText)) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\0\\linux", "", path)) != RegStatus::Ok) return s;
    return t.SetString(RegRoot::ClassesRoot, key + "\\HELPDIR", "", kViewerTypeLibraryHelp);
}

RegStatus writeClass(win::RegistryTree& t, const std::string& path) {
    const std::string key = classKey();
    const std::string id = com::guidToString(CLSID_ZPTViewerCtrl);
    RegStatus s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key, "", viewerString(1))) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\InprocServer32", "", path)) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\InprocServer32", "ThreadingModel", "Apartment")) != RegStatus::Ok)
        return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\ProgID", "", kViewerProgId)) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\Control", "", "")) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\MiscStatus", "", "0")) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\MiscStatus\\1", "", std::to_string(kViewerMiscStatus))) !=
        RegStatus::Ok)
        return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\TypeLib", "", com::guidToString(LIBID_ZPTVIEWERCTRLLib))) !=
        RegStatus::Ok)
        return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\Version", "", "1.0")) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key + "\\ToolboxBitmap32", "", path + ", 1")) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, kViewerProgId, "", viewerString(1))) != RegStatus::Ok) return s;
    return t.SetString(RegRoot::ClassesRoot, std::string(kViewerProgId) + "\\CLSID", "", id);
}

}  // namespace

com::HRESULT registerViewerServer(const std::string& libraryPath) {
    if (libraryPath.empty()) return SELFREG_E_CLASS;
    win::Registry reg;
    if (reg.Edit([&](win::RegistryTree& t) { return writeTypeLibrary(t, libraryPath); }) != RegStatus::Ok)
        return SELFREG_E_TYPELIB;
    if (reg.Edit([&](win::RegistryTree& t) { return writeClass(t, libraryPath); }) != RegStatus::Ok)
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
    if (reg.Edit([&](win::RegistryTree& t) {
            for (const RegStatus r : {t.DeleteKey(RegRoot::ClassesRoot, classKey()),
                                      t.DeleteKey(RegRoot::ClassesRoot, kViewerProgId)}) {
                if (r != RegStatus::Ok && r != RegStatus::NotFound) return r;  // not there: already gone
            }
            return RegStatus::Ok;
        }) != RegStatus::Ok)
        return SELFREG_E_CLASS;
    return com::S_OK;
}

}  // namespace zpt
