// Object<I...>: the usual implementation of IUnknown for a class that offers the interfaces I...
// Counts are atomic; the object deletes itself when the last reference goes.
#pragma once

#include <atomic>
#include <new>
#include <utility>

#include "com/unknown.h"

namespace com {

namespace detail {
template <class I>
bool matchesChain(REFIID iid) {
  if (iid == I::iid) return true;
  if constexpr (requires { typename I::Base; }) return matchesChain<typename I::Base>(iid);
  return false;
}
}  // namespace detail

template <class First, class... Rest>
class Object : public First, public Rest... {
 public:
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown) {
      *out = unknown();
    } else if (!findInterface<First, Rest...>(iid, out)) {
      HRESULT h = queryExtra(iid, out);
      if (FAILED(h) || !*out) return FAILED(h) ? h : E_NOINTERFACE;
      return S_OK;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG Release() override {
    ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }

  // The object's identity pointer (the same for every interface, as COM requires).
  IUnknown* unknown() { return static_cast<First*>(this); }
  ULONG refCount() const { return refs_.load(); }

 protected:
  Object() = default;
  // Interfaces answered by something else (a contained object); it must AddRef what it returns.
  [[nodiscard]] virtual HRESULT queryExtra(REFIID, void**) { return E_NOINTERFACE; }

 private:
  template <class I, class... More>
  bool findInterface(REFIID iid, void** out) {
    if (detail::matchesChain<I>(iid)) {
      *out = static_cast<I*>(this);
      return true;
    }
    if constexpr (sizeof...(More) > 0) return findInterface<More...>(iid, out);
    return false;
  }

  std::atomic<ULONG> refs_{1};
};

}  // namespace com
