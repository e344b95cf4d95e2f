#include "com/creation.h"

#include <dlfcn.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace com {
namespace {

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);

struct OverrideEntry {
  unsigned long token;
  ComPtr<IClassFactory> factory;  // null: hidden
};

struct Registry {
  std::mutex mutex;
  std::unordered_map<CLSID, ComPtr<IClassFactory>, GuidHash> builtin;
  std::unordered_map<CLSID, std::vector<OverrideEntry>, GuidHash> overrides;
  std::unordered_map<CLSID, std::string, GuidHash> paths;
  // Libraries stay loaded until exit, like in-process servers that never unload.
  std::unordered_map<std::string, GetClassObjectFn> libraries;
  ClassPathLookup lookup;
  unsigned long nextToken = 1;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every static destructor that may still create objects
  return *r;
}

std::optional<std::string> inMemoryLookup(REFCLSID clsid) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.paths.find(clsid);
  if (it == r.paths.end()) return std::nullopt;
  return it->second;
}

HRESULT loadLibraryEntry(const std::string& path, GetClassObjectFn* entry) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.libraries.find(path); it != r.libraries.end()) {
    *entry = it->second;
    return S_OK;
  }
  // Only absolute paths: a registered module is never looked up on a search path.
  if (path.empty() || path[0] != '/') return CO_E_DLLNOTFOUND;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return CO_E_DLLNOTFOUND;
  auto fn = reinterpret_cast<GetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  if (!fn) {
    dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  r.libraries.emplace(path, fn);
  *entry = fn;
  return S_OK;
}

}  // namespace

HRESULT CoInitialize(void*) { return S_OK; }
HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }
void CoUninitialize() {}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return CLASS_E_CLASSNOTAVAILABLE;
  Registry& r = registry();
  ComPtr<IClassFactory> builtin;
  ClassPathLookup lookup;
  {
    std::lock_guard lock(r.mutex);
    if (auto it = r.overrides.find(clsid); it != r.overrides.end() && !it->second.empty()) {
      const auto& top = it->second.back();
      if (!top.factory) return REGDB_E_CLASSNOTREG;
      return top.factory->QueryInterface(iid, out);
    }
    if (auto it = r.builtin.find(clsid); it != r.builtin.end()) builtin = it->second;
    lookup = r.lookup;
  }
  std::optional<std::string> path = lookup ? lookup(clsid) : inMemoryLookup(clsid);
  if (path) {
    GetClassObjectFn entry = nullptr;
    HRESULT h = loadLibraryEntry(*path, &entry);
    if (FAILED(h)) return h;
    return entry(clsid, iid, out);
  }
  if (builtin) return builtin->QueryInterface(iid, out);
  return REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ComPtr<IClassFactory> factory;
  HRESULT h = CoGetClassObject(clsid, context, nullptr, IClassFactory::iid, factory.putVoid());
  if (FAILED(h)) return h;
  return factory->CreateInstance(outer, iid, out);
}

void registerBuiltinClass(REFCLSID clsid, ComPtr<IClassFactory> factory) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.builtin[clsid] = std::move(factory);
}

void unregisterBuiltinClass(REFCLSID clsid) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.builtin.erase(clsid);
}

ClassPathLookup setClassPathLookup(ClassPathLookup lookup) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return std::exchange(r.lookup, std::move(lookup));
}

void registerClassPath(REFCLSID clsid, const std::string& libraryPath) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.paths[clsid] = libraryPath;
}

void unregisterClassPath(REFCLSID clsid) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.paths.erase(clsid);
}

ClassOverride::ClassOverride(REFCLSID clsid, ComPtr<IClassFactory> factory) : clsid_(clsid) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  token_ = r.nextToken++;
  r.overrides[clsid].push_back({token_, std::move(factory)});
}

ClassOverride ClassOverride::hide(REFCLSID clsid) { return ClassOverride(clsid, nullptr); }
ClassOverride ClassOverride::replace(REFCLSID clsid, ComPtr<IClassFactory> factory) {
  return ClassOverride(clsid, std::move(factory));
}

ClassOverride::ClassOverride(ClassOverride&& o) noexcept : clsid_(o.clsid_), token_(std::exchange(o.token_, 0)) {}

ClassOverride::~ClassOverride() {
  if (!token_) return;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto& list = r.overrides[clsid_];
  std::erase_if(list, [&](const OverrideEntry& e) { return e.token == token_; });
}

}  // namespace com
