#include "com/class_table.h"

namespace com {

namespace {

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

std::vector<ClassValue> inprocServerValues(const std::string& name, const std::string& threadingModel) {
  return {{"CLSID\\%CLSID%", "", name},
          {"CLSID\\%CLSID%\\InprocServer32", "", std::string("%MODULE%")},
          {"CLSID\\%CLSID%\\InprocServer32", "ThreadingModel", threadingModel}};
}

std::string expandClassText(const std::string& text, const ClassEntry& entry, const std::string& modulePath) {
  std::string out = text;
  replaceAll(out, "%CLSID%", guidToString(entry.clsid));
  replaceAll(out, "%MODULE%", modulePath);
  return out;
}

HRESULT getClassObject(std::span<const ClassEntry> table, REFCLSID clsid, REFIID iid, void** out,
                       const FactoryMaker& makeFactory) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const ClassEntry& e : table) {
    if (e.clsid != clsid) continue;
    const ComPtr<IClassFactory> factory = makeFactory ? makeFactory(e.create) : makeClassFactory(e.create);
    if (!factory) return E_OUTOFMEMORY;
    return factory->QueryInterface(iid, out);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

win::RegStatus writeClassValues(win::RegistryTree& tree, std::span<const ClassEntry> table,
                                const std::string& modulePath) {
  for (const ClassEntry& e : table) {
    for (const ClassValue& v : e.values) {
      const std::string key = expandClassText(v.key, e, modulePath);
      const win::RegStatus s =
          v.text ? tree.SetString(win::RegRoot::ClassesRoot, key, v.name, expandClassText(*v.text, e, modulePath))
                 : tree.SetDword(win::RegRoot::ClassesRoot, key, v.name, v.number);
      if (s != win::RegStatus::Ok) return s;
    }
  }
  return win::RegStatus::Ok;
}

win::RegStatus removeClassKeys(win::RegistryTree& tree, std::span<const ClassEntry> table) {
  for (const ClassEntry& e : table) {
    for (const std::string& k : e.ownedKeys) {
      const win::RegStatus s = tree.DeleteKey(win::RegRoot::ClassesRoot, expandClassText(k, e, {}));
      if (s != win::RegStatus::Ok && s != win::RegStatus::NotFound) return s;
    }
  }
  return win::RegStatus::Ok;
}

}  // namespace com
