#include "netsource/filter/registration.h"

#include "com/guid.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "win/registry.h"

namespace zpt {

using win::RegRoot;
using win::RegStatus;

namespace {

std::string classKey(const com::CLSID& id) { return "CLSID\\" + com::guidToString(id); }
std::string instanceKey() { return std::string("CLSID\\") + kFilterCategory + "\\Instance\\" + com::guidToString(CLSID_ZPTNetSource); }

RegStatus writeClass(win::RegistryTree& t, const com::CLSID& id, const char* name, const std::string& path) {
    RegStatus s;
    if ((s = t.SetString(RegRoot::ClassesRoot, classKey(id), "", name)) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, classKey(id) + "\\InprocServer32", "", path)) != RegStatus::Ok) return s;
    return t.SetString(RegRoot::ClassesRoot, classKey(id) + "\\InprocServer32", "ThreadingModel", "Both");
}

RegStatus writeFilterData(win::RegistryTree& t) {
    const std::string key = instanceKey();
    RegStatus s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key, "FriendlyName", kFilterName)) != RegStatus::Ok) return s;
    if ((s = t.SetString(RegRoot::ClassesRoot, key, "CLSID", com::guidToString(CLSID_ZPTNetSource))) != RegStatus::Ok) return s;
    if ((s = t.SetDword(RegRoot::ClassesRoot, key, "Merit", kFilterMerit)) != RegStatus::Ok) return s;
    const std::string null = com::guidToString(com::GUID{});
    for (int i = 0; i < 3; ++i) {
        const std::string pin = key + "\\Pins\\" + std::to_string(i);
        for (const RegStatus r : {t.SetString(RegRoot::ClassesRoot, pin, "Name", "Output"),
                                  t.SetDword(RegRoot::ClassesRoot, pin, "Output", 1),
                                  t.SetDword(RegRoot::ClassesRoot, pin, "Rendered", 0),
                                  t.SetDword(RegRoot::ClassesRoot, pin, "ZeroInstances", 0),
                                  t.SetDword(RegRoot::ClassesRoot, pin, "Many", 0),
                                  t.SetString(RegRoot::ClassesRoot, pin, "ConnectsToPin", "Input"),
                                  t.SetString(RegRoot::ClassesRoot, pin, "MajorType", null),
                                  t.SetString(RegRoot::ClassesRoot, pin, "SubType", null)}) {
            if (r != RegStatus::Ok) return r;
        }
    }
    return RegStatus::Ok;
}

}  // namespace

com::HRESULT registerServer(const std::string& libraryPath) {
    if (libraryPath.empty()) return com::E_FAIL;
    win::Registry reg;
    const RegStatus s = reg.Edit([&](win::RegistryTree& t) {
        RegStatus r;
        if ((r = writeClass(t, CLSID_ZPTNetSource, kFilterName, libraryPath)) != RegStatus::Ok) return r;
        if ((r = writeClass(t, CLSID_ZPTNetSourcePage, kPageName, libraryPath)) != RegStatus::Ok) return r;
        return writeFilterData(t);
    });
    return s == RegStatus::Ok ? com::S_OK : com::E_FAIL;
}

com::HRESULT unregisterServer() {
    win::Registry reg;
    const RegStatus s = reg.Edit([&](win::RegistryTree& t) {
        // A key that is not there is already gone: only the store's own failure counts.
        for (const RegStatus r : {t.DeleteKey(RegRoot::ClassesRoot, instanceKey()),
                                  t.DeleteKey(RegRoot::ClassesRoot, classKey(CLSID_ZPTNetSource)),
                                  t.DeleteKey(RegRoot::ClassesRoot, classKey(CLSID_ZPTNetSourcePage))}) {
            if (r != RegStatus::Ok && r != RegStatus::NotFound) return r;
        }
        return RegStatus::Ok;
    });
    return s == RegStatus::Ok ? com::S_OK : com::E_FAIL;
}

}  // namespace zpt
