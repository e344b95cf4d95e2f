// Class factories: what a library's DllGetClassObject hands out, and what the built-in table holds.
#pragma once

#include <functional>
#include <utility>

#include "com/object.h"
#include "com/ptr.h"

namespace com {

struct IClassFactory : IUnknown {
  ZPT_INTERFACE("{00000001-0000-0000-C000-000000000046}");
  [[nodiscard]] virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
  [[nodiscard]] virtual HRESULT LockServer(BOOL lock) = 0;
};

// Makes a fresh object and answers the asked interface from it.
using CreateFunction = std::function<HRESULT(REFIID iid, void** out)>;

class FunctionClassFactory : public Object<IClassFactory> {
 public:
  explicit FunctionClassFactory(CreateFunction create) : create_(std::move(create)) {}
  [[nodiscard]] HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return create_(iid, out);
  }
  [[nodiscard]] HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  CreateFunction create_;
};

// Creates C (an Object with a default constructor) and queries it for iid.
template <class C>
[[nodiscard]] HRESULT createAndQuery(REFIID iid, void** out) {
  C* obj = new (std::nothrow) C();
  if (!obj) return E_OUTOFMEMORY;
  HRESULT h = obj->QueryInterface(iid, out);
  obj->Release();
  return h;
}

template <class C>
ComPtr<IClassFactory> makeClassFactory() {
  return ComPtr<IClassFactory>::adopt(new FunctionClassFactory(&createAndQuery<C>));
}
inline ComPtr<IClassFactory> makeClassFactory(CreateFunction create) {
  return ComPtr<IClassFactory>::adopt(new FunctionClassFactory(std::move(create)));
}

}  // namespace com
