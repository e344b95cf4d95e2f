// Creating objects by class id: test overrides first, then classes registered with a library
// path ("CLSID\{...}\InprocServer32"), then the built-in table of stock classes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "com/class_factory.h"

namespace com {

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_ALL = 0x17;

// COINIT flags are accepted and ignored: every thread may use every object here.
[[nodiscard]] HRESULT CoInitialize(void* reserved);
[[nodiscard]] HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

[[nodiscard]] HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out);
[[nodiscard]] HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);

template <class T>
[[nodiscard]] HRESULT createInstance(REFCLSID clsid, ComPtr<T>& out) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, T::iid, out.putVoid());
}

// Built-in classes (the stock filters). Registering an id again replaces it.
void registerBuiltinClass(REFCLSID clsid, ComPtr<IClassFactory> factory);
void unregisterBuiltinClass(REFCLSID clsid);

// Where the library of a registered class lives: the default value of
// "CLSID\{...}\InprocServer32" in the registry store. Returns nullopt for an unregistered id.
using ClassPathLookup = std::function<std::optional<std::string>(REFCLSID)>;
// Replaces the lookup (an empty function restores the default); returns the previous one.
ClassPathLookup setClassPathLookup(ClassPathLookup lookup);

// Registrations that live only in this process; asked before the registry store.
void registerClassPath(REFCLSID clsid, const std::string& libraryPath);
void unregisterClassPath(REFCLSID clsid);

// Test override for one class id: hides it (CoCreateInstance answers REGDB_E_CLASSNOTREG) or
// replaces it with another factory; undone when the object goes out of scope.
class ClassOverride {
 public:
  static ClassOverride hide(REFCLSID clsid);
  static ClassOverride replace(REFCLSID clsid, ComPtr<IClassFactory> factory);
  ClassOverride(ClassOverride&& o) noexcept;
  ClassOverride& operator=(ClassOverride&&) = delete;
  ~ClassOverride();

 private:
  ClassOverride(REFCLSID clsid, ComPtr<IClassFactory> factory);
  CLSID clsid_;
  unsigned long token_ = 0;
};

}  // namespace com
